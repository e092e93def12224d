/*
 * Walks the text once, taking a quoted or unquoted piece at each step and then the blanks and at
 * most one delimiter after it.
 */
#include "DelimitedText.h"

namespace {
// Where char is signed, UTF-8 bytes above 127 are negative and fail the first test, so they stay
// in the piece.
bool IsBlank(char c) { return c >= 1 && c <= 32; }

// At text[i] == '"': the quoted piece, with i moved past its closing quote.
std::string TakeQuoted(std::string_view text, size_t& i) {
  std::string piece;
  ++i;
  while (i < text.size()) {
    if (text[i] != '"') {
      piece += text[i++];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      piece += '"';
      i += 2;
    } else {
      ++i;
      break;
    }
  }
  return piece;
}
}  // namespace

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size()) {
    if (text[i] == '"') {
      pieces.push_back(TakeQuoted(text, i));
    } else {
      const size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && text[i] != delimiter) ++i;
      pieces.emplace_back(text.substr(start, i - start));
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == delimiter) {
      // "a," gives "a" and an empty piece, but "a, " gives only "a", because the delimiter is not
      // the last character.
      if (i + 1 == text.size()) pieces.emplace_back();
      do ++i;
      while (i < text.size() && IsBlank(text[i]));
    }
  }
  return pieces;
}
