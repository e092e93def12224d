/*
 * Enciphers and deciphers bytes in place with a 16-bit running key. Each byte is XORed with the
 * key's high byte, and the key then advances by the enciphered byte, so both directions walk
 * through the same keys. The returned key continues the sequence in the next call.
 */
#include "localization/LangCipher.h"

#include <algorithm>

#include "localization/LangImageConstants.h"
#include "localization/LangStore.h"
#include "platform/ByteReader.h"

namespace {
uint16_t NextKey(uint16_t key, uint8_t enciphered) {
  // The largest value, (65535 + 255) * 20021 + 14961, still fits in a 32-bit int; the cast then
  // reduces it modulo 2^16.
  return static_cast<uint16_t>((key + enciphered) * kStoreKeyMultiplier + kStoreKeyAddend);
}

template <typename Step>
uint16_t InPieces(std::span<uint8_t> data, uint16_t key, Step step) {
  constexpr size_t kPiece = size_t{1} << 30;
  for (size_t done = 0; done < data.size(); done += kPiece) {
    const size_t n = std::min(kPiece, data.size() - done);
    key = step(data.data() + done, static_cast<int>(n), key);
  }
  return key;
}
}  // namespace

uint16_t TLangStore::DecryptData(uint8_t* Data, int Length, uint16_t Key) {
  for (int i = 0; i < Length; ++i) {
    // Kept before the overwrite, because the key advances by the enciphered byte, not the plain
    // one.
    const uint8_t c = Data[i];
    Data[i] = static_cast<uint8_t>(c ^ (Key >> 8));
    Key = NextKey(Key, c);
  }
  return Key;
}

uint16_t TLangStore::EncryptData(uint8_t* Data, int Length, uint16_t Key) {
  for (int i = 0; i < Length; ++i) {
    const uint8_t c = static_cast<uint8_t>(Data[i] ^ (Key >> 8));
    Data[i] = c;
    Key = NextKey(Key, c);
  }
  return Key;
}

uint16_t DecipherSpan(std::span<uint8_t> data, uint16_t key) {
  return InPieces(data, key, TLangStore::DecryptData);
}
uint16_t EncipherSpan(std::span<uint8_t> data, uint16_t key) {
  return InPieces(data, key, TLangStore::EncryptData);
}

uint16_t TLangStore::ReadEnc(TByteReader& f, void* p, uint32_t c, uint16_t Key) {
  f.Read(p, c);
  return DecipherSpan({static_cast<uint8_t*>(p), c}, Key);
}
