#pragma once
// The digest that proves a payload file arrived intact: the build stores it
// for each embedded file, the worker recomputes it over the resource before
// the file's old copy is touched. It catches damage, not forgery: a program
// changed on purpose carries matching digests, and only its signature tells.
#include <cstddef>
#include <cstdint>
#include <span>

// XXH64 with seed 0: cheap next to writing the bytes, and small code in the
// 32-bit program.
uint64_t PayloadDigest(std::span<const std::byte> bytes);
