#pragma once
// The cipher over spans of any length; DecryptData and EncryptData count in
// int, so longer runs go in pieces with the key carried along.
#include <cstdint>
#include <span>

uint16_t DecipherSpan(std::span<uint8_t> data, uint16_t key);
uint16_t EncipherSpan(std::span<uint8_t> data, uint16_t key);
