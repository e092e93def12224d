/*
 * Compares the first 16 bytes with the PNG signature and the start of the IHDR chunk, then decodes
 * the two big-endian side lengths that follow.
 */
#include "PngHeader.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 8> kHeaderChunk{0, 0, 0, 13, 'I', 'H', 'D', 'R'};  // length, type
constexpr size_t kSizeAt = kSignature.size() + kHeaderChunk.size();

std::optional<int32_t> Side(std::span<const uint8_t> bigEndian) {
  uint32_t value = 0;
  // The bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
  for (const uint8_t b : bigEndian) value = value << 8 | b;
  if (value == 0 || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}
}  // namespace

std::optional<TPngSize> PngSize(std::span<const uint8_t> bytes) {
  // The length test must come first: the comparisons and subspans below read up to byte 24 without
  // a check of their own.
  if (bytes.size() < kSizeAt + 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
      !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), bytes.begin() + kSignature.size()))
    return std::nullopt;
  const auto width = Side(bytes.subspan(kSizeAt, 4)), height = Side(bytes.subspan(kSizeAt + 4, 4));
  if (!width || !height) return std::nullopt;
  return TPngSize{*width, *height};
}
