#include "installer/PayloadDigest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// XXH64 with seed 0, as the system's libxxhash computes it, at lengths that
// take each of its paths (empty, a short tail, whole 32-byte stripes and a tail).
TEST(PayloadDigest, IsXxh64WithSeed0) {
  std::string kib;
  for (int i = 0; i < 1024; ++i) kib += static_cast<char>(i);
  const struct {
    std::string bytes;
    uint64_t digest;
  } cases[] = {
      {"", 0xef46db3751d8e999u},
      {"a", 0xd24ec4f1a98c6e5bu},
      {"Orvel7.Orvel7.Orvel7.Orvel7.Orvel7.", 0x457f8d775b2e2821u},
      {kib + "x", 0xd45268781c4d3e74u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PayloadDigest(std::as_bytes(std::span(c.bytes))), c.digest) << c.bytes.size();
}

// The worker hashes each chunk as it writes it: cut anywhere (inside a
// 32-byte stripe, on one, into empty pieces), the pieces give the whole's digest.
TEST(PayloadDigest, InPiecesIsTheDigestOfTheWhole) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  const auto whole = std::as_bytes(std::span(bytes));
  const std::vector<std::vector<size_t>> cuts = {
      {}, {0}, {1}, {31, 32, 33}, {32, 64, 96}, {5, 5, 999}, {500}, {1000}, {3, 7, 40, 41, 200, 777}};
  for (const auto& at : cuts) {
    TPayloadDigest digest;
    size_t from = 0;
    for (const size_t to : at) {
      digest.Update(whole.subspan(from, to - from));
      from = to;
    }
    digest.Update(whole.subspan(from));
    EXPECT_EQ(digest.Digest(), PayloadDigest(whole)) << ::testing::PrintToString(at);
  }
  EXPECT_EQ(TPayloadDigest().Digest(), PayloadDigest({}));
}
