#include "installer/PayloadDigest.h"

#include <gtest/gtest.h>

#include <string>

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
