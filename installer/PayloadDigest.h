#pragma once
// The digest that proves a payload file arrived intact: the build stores it
// for each embedded file, the worker computes it over the bytes it writes and
// compares before the file's old copy is touched. It catches damage, not
// forgery: a program changed on purpose carries matching digests, and only
// its signature tells.
#include <cstddef>
#include <cstdint>
#include <span>

// XXH64 with seed 0: cheap next to writing the bytes, and small code in the
// 32-bit program.
uint64_t PayloadDigest(std::span<const std::byte> bytes);

// The same digest over bytes that arrive in pieces: the pieces, in order,
// give what PayloadDigest gives over them joined, however they are cut.
class TPayloadDigest {
public:
  TPayloadDigest();
  void Update(std::span<const std::byte> bytes);
  // The digest of everything given so far; more may follow.
  uint64_t Digest() const;

private:
  // The hash's state, kept opaque so that its header stays inside the .cpp.
  alignas(8) std::byte state_[88];
};
