/*
 * Both reads go through Take, which has Require check the length before the position moves.
 */
#include "ByteReader.h"

#include <cstring>

#include "Exceptions.h"

void TByteReader::Require(size_t n) {
  if (n > Remaining()) {
    failed_ = true;
    throw EReadError();
  }
}

void TByteReader::Read(void* dst, size_t n) {
  const auto bytes = Take(n);
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (n != 0) std::memcpy(dst, bytes.data(), n);
}

std::span<const uint8_t> TByteReader::Take(size_t n) {
  Require(n);
  const auto bytes = data_.subspan(pos_, n);
  pos_ += n;
  return bytes;
}
