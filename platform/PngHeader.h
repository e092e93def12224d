#pragma once
// The size a PNG picture states in its header, read without decoding it.
#include <cstdint>
#include <optional>
#include <span>

struct TPngSize {
  int32_t Width, Height;
};

// The width and height of the IHDR chunk that follows the PNG signature;
// none when the bytes do not begin so, or state a side of 0 or past 2^31 - 1.
std::optional<TPngSize> PngSize(std::span<const uint8_t> bytes);
