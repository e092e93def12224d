#include "PayloadDigest.h"

#include <new>

// Header-only, so the MinGW builds need no library; gc-sections drops the
// variants that are not called.
#define XXH_INLINE_ALL
// Under -Os the default memcpy loads stay calls, one per 8 bytes; GCC's
// packed loads are single instructions and hash the payload about a third
// faster.
#define XXH_FORCE_MEMORY_ACCESS 1
#include <xxhash.h>

namespace {
XXH64_state_t* State(std::byte* storage) { return std::launder(reinterpret_cast<XXH64_state_t*>(storage)); }
const XXH64_state_t* State(const std::byte* storage) {
  return std::launder(reinterpret_cast<const XXH64_state_t*>(storage));
}
}  // namespace

uint64_t PayloadDigest(std::span<const std::byte> bytes) { return XXH64(bytes.data(), bytes.size(), 0); }

TPayloadDigest::TPayloadDigest() {
  static_assert(sizeof(XXH64_state_t) <= sizeof(state_) && alignof(XXH64_state_t) <= alignof(TPayloadDigest));
  XXH64_reset(new (state_) XXH64_state_t, 0);
}

void TPayloadDigest::Update(std::span<const std::byte> bytes) { XXH64_update(State(state_), bytes.data(), bytes.size()); }

uint64_t TPayloadDigest::Digest() const { return XXH64_digest(State(state_)); }
