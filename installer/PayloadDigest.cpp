#include "PayloadDigest.h"

// Header-only, so the MinGW builds need no library; gc-sections drops the
// variants that are not called.
#define XXH_INLINE_ALL
// Under -Os the default memcpy loads stay calls, one per 8 bytes; GCC's
// packed loads are single instructions and hash the payload about a third
// faster.
#define XXH_FORCE_MEMORY_ACCESS 1
#include <xxhash.h>

uint64_t PayloadDigest(std::span<const std::byte> bytes) { return XXH64(bytes.data(), bytes.size(), 0); }
