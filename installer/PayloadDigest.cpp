#include "PayloadDigest.h"

// Header-only, so the MinGW builds need no library; gc-sections drops the
// variants that are not called.
#define XXH_INLINE_ALL
#include <xxhash.h>

uint64_t PayloadDigest(std::span<const std::byte> bytes) { return XXH64(bytes.data(), bytes.size(), 0); }
