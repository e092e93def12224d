/*
 * Checks the in-place cipher of language images, whose 16-bit key moves on as bytes pass through.
 * EncryptData and DecryptData return the key for the next piece, so a caller has to carry it from
 * call to call.
 */
#include <gtest/gtest.h>

#include "localization/LangImageConstants.h"
#include "localization/Localization.h"
#include "platform/ByteReader.h"
#include "platform/Exceptions.h"

namespace {
std::vector<uint8_t> SomeBytes() {
  std::vector<uint8_t> bytes(1000);
  // i * 37 alone would repeat after 256 bytes; the added i >> 3 prevents that.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
  return bytes;
}

TEST(LangCipher, RoundTripsAndEndsWithTheSameKey) {
  const auto plain = SomeBytes();
  auto data = plain;
  const int n = static_cast<int>(data.size());
  const uint16_t keyAfterEncrypt = TLangStore::EncryptData(data.data(), n, kStoreInitialKey);
  EXPECT_NE(data, plain);
  EXPECT_EQ(TLangStore::DecryptData(data.data(), n, kStoreInitialKey), keyAfterEncrypt);
  EXPECT_EQ(data, plain);
}

TEST(LangCipher, DecipheringInPiecesEqualsOnePass) {
  auto whole = SomeBytes();
  auto pieces = whole;
  TLangStore::DecryptData(whole.data(), static_cast<int>(whole.size()), 0x1234);
  uint16_t key = 0x1234;
  // 1000 bytes make 142 pieces of 7 and a last one of 6.
  for (size_t at = 0; at < pieces.size(); at += 7)
    key = TLangStore::DecryptData(pieces.data() + at,
                                  static_cast<int>(std::min<size_t>(7, pieces.size() - at)), key);
  EXPECT_EQ(pieces, whole);
}

TEST(LangCipher, NonPositiveLengthTouchesNothing) {
  uint8_t byte = 0x5A;
  // The length is signed, so a negative one must act like an empty run.
  for (const int length : {0, -1}) {
    EXPECT_EQ(TLangStore::DecryptData(&byte, length, 0xBEEF), 0xBEEF);
    EXPECT_EQ(TLangStore::EncryptData(&byte, length, 0xBEEF), 0xBEEF);
    EXPECT_EQ(byte, 0x5A);
  }
}

TEST(LangCipher, ReadEncFailsOnAShortSourceAndLeavesTheDestination) {
  const uint8_t source[3] = {1, 2, 3};
  TByteReader reader(source);
  uint8_t destination[4] = {9, 9, 9, 9};
  // The reader throws before copying, so the destination keeps its old bytes.
  EXPECT_THROW(TLangStore::ReadEnc(reader, destination, 4, kStoreInitialKey), EReadError);
  EXPECT_EQ(destination[0], 9);
}
}  // namespace
