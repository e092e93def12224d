/*
 * Formats numbers, converts between UTF-8 and UTF-16, and splits or rewrites Windows paths. UTF-8
 * input goes through ForEachSequence, so converting and sanitizing agree on what is invalid. The
 * templates let narrow, char16_t and wchar_t callers share one implementation, and the public
 * functions are mostly thin instantiations of them. Nothing here keeps state between calls.
 */
#include "TextUtils.h"

#include <charconv>
#include <cstdint>

namespace {
// Each call site names a constant base, so the library writes the digits
// without a division by a variable base.
template <int Base>
std::string PaddedDigits(uint32_t magnitude, size_t digits) {
  // Room enough for a 32-bit magnitude: at most 10 decimal or 8 hexadecimal digits. The result is
  // not NUL-terminated, hence the explicit length.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, Base).ptr;
  const size_t length = static_cast<size_t>(end - buffer);
  std::string text(length < digits ? digits - length : 0, '0');
  return text.append(buffer, length);
}
}  // namespace

std::string ZeroPadded(int32_t value, size_t digits) {
  if (value >= 0) return PaddedDigits<10>(static_cast<uint32_t>(value), digits);
  // Negating as unsigned gives the lowest value its magnitude 2147483648 without signed overflow.
  // The sign does not count as a digit: -5 with two digits gives "-05".
  return '-' + PaddedDigits<10>(0 - static_cast<uint32_t>(value), digits);
}

std::string HexDigits(uint32_t value, size_t digits) { return PaddedDigits<16>(value, digits); }

std::string AsciiLower(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t ValidSequenceLength(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = b(i);
  if (c < 0x80) return 1;
  size_t n;
  // Bounds for the second byte only; later bytes always span 0x80 to 0xBF. The narrowed bounds
  // refuse overlong forms (after 0xE0 and 0xF0) and values above U+10FFFF (after 0xF4). Lead bytes
  // 0xC0 and 0xC1 could only start overlong forms, so they match no branch.
  uint8_t lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no UTF-16 surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must precede the reads below, since a sequence cut off by the end of the text would be read
  // past it.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// Calls take with each valid UTF-8 sequence of bytes in order, and with an
// empty view for each byte that starts none.
template <typename Take>
void ForEachSequence(std::string_view bytes, Take take) {
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t n = ValidSequenceLength(bytes, i);
    take(bytes.substr(i, n));
    // An invalid sequence advances by one byte, so decoding resumes at the next possible start: E2
    // 82 41 yields two empty views, then "A".
    i += n == 0 ? 1 : n;
  }
}

// The code point of one valid sequence.
char32_t CodePoint(std::string_view sequence) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(sequence[k]); };
  // The shift leaves just the payload bits of the lead byte: masks 0x1F, 0x0F and 0x07 for two,
  // three and four bytes. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
  char32_t c = sequence.size() == 1 ? b(0) : b(0) & (0x7F >> sequence.size());
  for (size_t k = 1; k < sequence.size(); ++k) c = c << 6 | (b(k) & 0x3F);
  return c;
}

template <typename Char16>
std::basic_string<Char16> ToUtf16(std::string_view bytes) {
  std::basic_string<Char16> units;
  // Enough for any input: no sequence gives more units than it has bytes.
  units.reserve(bytes.size());
  ForEachSequence(bytes, [&](std::string_view sequence) {
    const char32_t c = sequence.empty() ? U'\uFFFD' : CodePoint(sequence);
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits
      // 0x200 give 0xDE00.
      units += static_cast<Char16>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<Char16>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<Char16>(c);
    }
  });
  return units;
}
}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) { return ToUtf16<char16_t>(bytes); }
std::wstring Widen(std::string_view utf8) { return ToUtf16<wchar_t>(utf8); }

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  ForEachSequence(bytes, [&](std::string_view sequence) {
    out.append(sequence.empty() ? std::string_view("\xEF\xBF\xBD") : sequence);
  });
  return out;
}

namespace {
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&](char32_t b) { out += static_cast<char>(b); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | c >> 6);
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | c >> 12);
    byte(0x80 | (c >> 6 & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | c >> 18);
    byte(0x80 | (c >> 12 & 0x3F));
    byte(0x80 | (c >> 6 & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

template <typename Char16>
std::string FromUtf16(std::basic_string_view<Char16> text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    // A pair is joined and the ++i consumes its low half: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A half without its partner falls to the next branch and is replaced alone,
    // so the unit after it is still read.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
    else if (IsHighSurrogate(c) || IsLowSurrogate(c))
      c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}
}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) { return FromUtf16(text); }
std::string Narrow(std::wstring_view utf16) { return FromUtf16(utf16); }

namespace {
template <typename Char>
size_t AfterLastDelimiter(std::basic_string_view<Char> path) {
  // The zero ends the array as a C string for find_last_of and is not itself a delimiter. "C:x"
  // splits into "C:" and "x"; without a delimiter the result is 0, so the whole path is the file
  // name.
  const Char delimiters[] = {Char('\\'), Char(':'), Char(0)};
  const size_t p = path.find_last_of(delimiters);
  return p == std::basic_string_view<Char>::npos ? 0 : p + 1;
}

template <typename Char>
std::basic_string<Char> FilePath(std::basic_string_view<Char> path) {
  return std::basic_string<Char>(path.substr(0, AfterLastDelimiter(path)));
}

template <typename Char>
std::basic_string<Char> FileName(std::basic_string_view<Char> path) {
  return std::basic_string<Char>(path.substr(AfterLastDelimiter(path)));
}
}  // namespace

std::string ExtractFilePath(std::string_view path) { return FilePath(path); }
std::wstring ExtractFilePath(std::wstring_view path) { return FilePath(path); }
std::string ExtractFileName(std::string_view path) { return FileName(path); }
std::wstring ExtractFileName(std::wstring_view path) { return FileName(path); }
std::wstring IncludeTrailingPathDelimiter(std::wstring_view path) {
  std::wstring s(path);
  if (s.empty() || s.back() != L'\\') s += L'\\';
  return s;
}

std::wstring ExcludeTrailingPathDelimiter(std::wstring_view path) {
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  return std::wstring(path);
}

namespace {
bool StartsWithDriveRoot(std::wstring_view path) {  // "X:\"
  // Setting bit 0x20 lowers an ASCII letter, so either case matches. An empty path gets a letter
  // that fails the range test, which keeps substr(1, 2) from being called past its end.
  const wchar_t letter = path.empty() ? L'\0' : static_cast<wchar_t>(path[0] | 0x20);
  return letter >= L'a' && letter <= L'z' && path.substr(1, 2) == L":\\";
}
}  // namespace

std::wstring ExtendedLengthPath(std::wstring_view fullPath) {
  // These prefixes also begin with two backslashes, so they must be tested before the network
  // form, or they would be taken for a server name.
  if (fullPath.starts_with(L"\\\\?\\") || fullPath.starts_with(L"\\\\.\\")) return std::wstring(fullPath);
  if (fullPath.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(fullPath.substr(2));
  if (StartsWithDriveRoot(fullPath)) return L"\\\\?\\" + std::wstring(fullPath);
  return std::wstring(fullPath);
}

std::wstring PlainLengthPath(std::wstring_view path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + std::wstring(path.substr(8));
  // The prefix is dropped only before a drive root; without it, any other name would turn into a
  // relative path.
  if (path.starts_with(L"\\\\?\\") && StartsWithDriveRoot(path.substr(4))) return std::wstring(path.substr(4));
  return std::wstring(path);
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  const size_t dot = path.find_last_of('.');
  // A dot before the last delimiter belongs to a folder: "C:\a.b\file" with ".txt" becomes
  // "C:\a.b\file.txt".
  const size_t stem = dot == std::string_view::npos || dot < AfterLastDelimiter(path) ? path.size() : dot;
  return std::string(path.substr(0, stem)).append(extension);
}
