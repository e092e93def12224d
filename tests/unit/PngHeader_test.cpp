#include "platform/PngHeader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A PNG's first 24 bytes, of the given sides, followed by the rest of IHDR.
std::vector<uint8_t> Header(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(side >> shift));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78});
  return b;
}
}  // namespace

TEST(PngHeader, ReadsTheSidesOfTheHeaderChunk) {
  const auto size = PngSize(Header(96, 300));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 96);
  EXPECT_EQ(size->Height, 300);
  EXPECT_EQ(PngSize(Header(0x7FFFFFFF, 1))->Width, 0x7FFFFFFF);
}

TEST(PngHeader, NoneForWhatIsNotAPngHeader) {
  const std::vector<uint8_t> good = Header(96, 96);
  for (size_t n = 0; n < 24; ++n)  // every prefix too short to hold both sides
    EXPECT_FALSE(PngSize(std::span(good).first(n))) << n;
  for (const size_t at : {size_t{0}, size_t{7}, size_t{11}, size_t{12}, size_t{15}}) {  // signature, length, type
    std::vector<uint8_t> bad = good;
    bad[at] ^= 0x20;
    EXPECT_FALSE(PngSize(bad)) << at;
  }
  EXPECT_FALSE(PngSize(Header(0, 96)));
  EXPECT_FALSE(PngSize(Header(96, 0)));
  EXPECT_FALSE(PngSize(Header(0x80000000u, 96)));
}
