#pragma once
// The integer conversion every module uses for texts: version pieces,
// language-file values, INI values and locale answers.
//
// Accepted: optional leading spaces (code 32 only), an optional sign, then
// decimal digits, or hexadecimal digits of either case after "$", "x", "X",
// "0x" or "0X". The value must fit a signed 32-bit integer. Nothing may follow.
// A NUL inside the text ends it, as the run-time library's texts do.
#include <cstdint>
#include <string_view>

bool TryStrToInt(std::string_view text, int32_t& value);

// Raises EConvertError "'%s' is not a valid integer value" with the text.
int32_t StrToInt(std::string_view text);
