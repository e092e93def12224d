/*
 * Parses a signed 32-bit integer in one pass from left to right: spaces, sign, base prefix, then
 * digits gathered in 64 bits and checked against a limit that depends on the sign. TryStrToInt
 * does the parsing and leaves value untouched on failure; StrToInt turns that failure into an
 * exception.
 */
#include "IntConvert.h"

#include "Exceptions.h"

namespace {
int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // In base 10 a letter such as 'a' gives 10 and is refused here.
  return d < base ? d : -1;
}

// Skips a hexadecimal prefix at i; returns the base that follows.
int TakeBase(std::string_view s, size_t& i) {
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    ++i;
    return 16;
  }
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    i += 2;
    return 16;
  }
  return 10;
}
}  // namespace

bool TryStrToInt(std::string_view text, int32_t& value) {
  std::string_view s = text.substr(0, text.find('\0'));
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const int base = TakeBase(s, i);
  if (i == s.size()) return false;
  const int64_t limit = negative ? INT64_C(2147483648) : INT64_C(2147483647);
  int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int d = DigitValue(s[i], base);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    // Checked after each digit, so the 64-bit product cannot overflow however long the text is;
    // "-2147483648" passes, "2147483648" does not.
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError::InvalidInteger(text);
  return value;
}
