/*
 * Checks a reader over a byte span: how reads advance it, and how one failed read shuts it for
 * good.
 */
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Exceptions.h"

TEST(ByteReader, ReadsInOrderAndFailsForGood) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  TByteReader r(data);
  uint8_t two[2];
  r.Read(two, 2);
  EXPECT_EQ(two[1], 2);
  EXPECT_EQ(r.Remaining(), 3u);
  // The buffer holds 2 bytes, so the throw has to come before anything is copied.
  EXPECT_THROW(r.Read(two, 4), EReadError);
  EXPECT_EQ(r.Position(), 2u);  // the failed read consumed nothing
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_THROW(r.Take(1), EReadError);  // and the reader stays failed
}

TEST(ByteReader, ZeroLengthAndExactEnd) {
  TByteReader empty({});
  EXPECT_NO_THROW(empty.Read(nullptr, 0));
  const std::vector<uint8_t> data = {9};
  TByteReader r(data);
  EXPECT_EQ(r.Take(1)[0], 9);
  EXPECT_EQ(r.Remaining(), 0u);
  // The position is 1, and 1 + SIZE_MAX wraps to 0, so a bound check done by addition would pass.
  EXPECT_THROW(r.Take(SIZE_MAX), EReadError);
}
