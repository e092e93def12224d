#pragma once
// Fixed values of the enciphered store image. Every image the system reads
// and writes uses these; changing one makes every existing image unreadable.
#include <cstdint>

// Running key at offset 0 of every image.
constexpr uint16_t kStoreInitialKey = 0xC3A5;
// After each enciphered byte c: key = (key + c) * multiplier + addend (mod 2^16).
constexpr uint16_t kStoreKeyMultiplier = 0x4E35;
constexpr uint16_t kStoreKeyAddend = 0x3A71;
// The word after the last record. Readers do not check it.
constexpr uint32_t kStoreEndCheck = 0x21474E4C;
