/*
 * Tests the text helpers: lowering of ASCII letters, conversion between UTF-8, UTF-16 and wide
 * strings, the splitting of paths, extended-length paths and the writing of digits. The
 * conversions share one rule: malformed input does not fail but turns into U+FFFD, the bytes EF BF
 * BD in UTF-8. Most expectations are fixed tables, but wide strings are checked against the UTF-16
 * functions and digits against snprintf.
 */
#include "platform/TextUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

TEST(TextUtils, AsciiLowerTouchesOnlyAToZ) {
  EXPECT_EQ(AsciiLower("-UPDATE"), "-update");
  EXPECT_EQ(AsciiLower("ÀÉ-Silent"), "ÀÉ-silent");
  // '@' stands just before 'A' and '[' just after 'Z', so a range that is off by one shows here.
  EXPECT_EQ(AsciiLower("[\\]@"), "[\\]@");
}

// An invalid sequence is replaced byte by byte: the three bytes of an encoded surrogate give three
// replacements, not one. The text with a NUL is built with its length, as a plain literal would
// end at the NUL.
TEST(TextUtils, SanitizeUtf8KeepsValidAndReplacesInvalid) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"zażółć Дом 日本 😀", "zażółć Дом 日本 😀"},
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
      {"\xc3", "\xEF\xBF\xBD"},                          // cut short
      {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong
      {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
}

// U+1F600 shows the pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D and whose
// lower ten bits 0x200 give DE00.
TEST(TextUtils, Utf8ToUtf16CountsUnitsAndRoundTrips) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"a\xC5\xBC\xE2\x80\x90", u"a\u017C\u2010"},  // one unit each
      {"\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},      // a pair of units
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
  // Kept out of the table because it cannot go back: both bad bytes have become U+FFFD.
  EXPECT_EQ(Utf8ToUtf16("a\xFF\xC3"), u"a\uFFFD\uFFFD");
}

// The row from U+007F to U+FFFF holds the limits of one, two and three bytes. After a lone high
// surrogate the next unit is looked at afresh, so a pair that follows it survives.
TEST(TextUtils, Utf16ToUtf8ReplacesUnpairedSurrogates) {
  const struct {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"", ""},
      {u"za\u017C\u00F3\u0142\u0107 \u65E5\u672C \U0001F600", "zażółć 日本 😀"},
      {u"\x7F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {u"a\xD83D", "a\xEF\xBF\xBD"},                         // high surrogate at the end
      {u"\xDE00" u"a", "\xEF\xBF\xBD" "a"},                   // low surrogate alone
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // high, then a pair
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToUtf8(c.in), c.out) << c.out;
}

// The Win32 layer's edge converts with the same code: bad input turns out the
// same in a wide string as in portable UTF-16.
TEST(TextUtils, WideStringsConvertAsUtf16Does) {
  // The last sequence would be U+110000, one past the highest code point.
  for (const std::string utf8 : {"a\xC5\xBC\xF0\x9F\x98\x80", "a\xFF\xC3", "\xED\xA0\x80", "\xC0\xAF",
                                "\xF4\x90\x80\x80"}) {
    const std::wstring wide = Widen(utf8);
    // On Windows a wchar_t is one UTF-16 unit, so copying element by element changes nothing.
    EXPECT_EQ(std::u16string(wide.begin(), wide.end()), Utf8ToUtf16(utf8)) << utf8;
  }
  for (const std::u16string& utf16 :
       {std::u16string(u"a\xD83D"), std::u16string(u"\xDE00" u"a"), std::u16string(u"\xD83D\xDE00")})
    EXPECT_EQ(Narrow(std::wstring(utf16.begin(), utf16.end())), Utf16ToUtf8(utf16));
}

// A colon ends the folder part as a backslash does. ChangeFileExt replaces from the last dot of
// the file name, so patch.v2.exe keeps its .v2, and it appends when the name has no dot.
TEST(TextUtils, PathParts) {
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFileName("C:\\a\\b.txt"), "b.txt");
  EXPECT_EQ(ExtractFileName("c:b.exe"), "b.exe");
  EXPECT_EQ(ExtractFilePath("b.exe"), "");
  EXPECT_EQ(ChangeFileExt("C:\\Jęz\\patch.v2.exe", ".ini"), "C:\\Jęz\\patch.v2.ini");
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\patch", ".INI"), "C:\\a.b\\patch.INI");  // a folder's dot is no extension
  EXPECT_EQ(ChangeFileExt("c:patch", ".ini"), "c:patch.ini");
}

TEST(TextUtils, WidePathParts) {
  EXPECT_EQ(ExtractFilePath(std::wstring_view(L"C:\\a\\b.txt")), L"C:\\a\\");
  EXPECT_EQ(ExtractFileName(std::wstring_view(L"c:b.exe")), L"b.exe");
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"D:\\Tools"), L"D:\\Tools\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"D:\\Tools\\"), L"D:\\Tools\\");
  // An empty path still gets its delimiter, while taking one off an empty path leaves it empty.
  EXPECT_EQ(IncludeTrailingPathDelimiter(L""), L"\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L"D:\\Tools\\"), L"D:\\Tools");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L"D:\\Tools"), L"D:\\Tools");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L""), L"");
}

// The prefix goes to paths that start with a letter, a colon and a backslash, and to network
// paths, whose two leading backslashes give way to \\?\UNC\. Other forms come back unchanged,
// forward slashes included.
TEST(TextUtils, ExtendedLengthPathOfAFullPath) {
  const struct {
    const wchar_t* path;
    const wchar_t* extended;
  } cases[] = {
      {L"C:\\Orvel\\a.dll", L"\\\\?\\C:\\Orvel\\a.dll"},
      {L"z:\\", L"\\\\?\\z:\\"},
      {L"\\\\server\\share\\a.dll", L"\\\\?\\UNC\\server\\share\\a.dll"},
      {L"\\\\?\\C:\\Orvel\\a.dll", L"\\\\?\\C:\\Orvel\\a.dll"},            // extended already
      {L"\\\\?\\UNC\\server\\share", L"\\\\?\\UNC\\server\\share"},
      {L"\\\\.\\C:\\Orvel", L"\\\\.\\C:\\Orvel"},                            // a device path
      {L"C:\\Orvel\\.\\x\\..\\a.dll", L"\\\\?\\C:\\Orvel\\.\\x\\..\\a.dll"},  // dots are names in this form
      {L"Orvel\\a.dll", L"Orvel\\a.dll"},                                  // not full: left to the system
      {L"C:Orvel", L"C:Orvel"},
      {L"1:\\Orvel", L"1:\\Orvel"},
      {L"C:/Orvel", L"C:/Orvel"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.extended) << Narrow(c.path);
}

TEST(TextUtils, PlainLengthPathUndoesTheExtendedForm) {
  for (const wchar_t* plain : {L"C:\\ORVEL~1\\A.DLL", L"\\\\server\\share\\a.dll"})
    EXPECT_EQ(PlainLengthPath(ExtendedLengthPath(plain)), plain) << Narrow(plain);
  // A volume name has the prefix but neither a drive letter nor UNC after it, so there is no plain
  // form to return to.
  for (const wchar_t* kept : {L"\\\\.\\C:\\Orvel", L"\\\\?\\Volume{1}\\a.dll", L"C:\\Orvel", L"Orvel"})
    EXPECT_EQ(PlainLengthPath(kept), kept) << Narrow(kept);
}

// The printf forms they stand in for are the reference.
TEST(TextUtils, ZeroPaddedAndHexDigitsWriteWhatPrintfWrites) {
  // The smallest int32_t is included because its magnitude does not fit the type, so plain
  // negation would overflow.
  const int32_t values[] = {0, 1, 7, 42, 9999, 10000, -1, -5, 1083833566, -1083833566,
                            std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
  // The count is a minimum that leaves out the sign: -5 with 4 digits is -0005, and 10000 with 4
  // digits stays whole.
  for (const size_t digits : {size_t{1}, size_t{2}, size_t{4}, size_t{10}, size_t{25}}) {
    for (const int32_t v : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*d", static_cast<int>(digits), v);
      EXPECT_EQ(ZeroPadded(v, digits), expected) << v << " " << digits;
      // Negative values wrap modulo 2^32, so -1 is written as ffffffff.
      const auto u = static_cast<uint32_t>(v);
      std::snprintf(expected, sizeof expected, "%.*x", static_cast<int>(digits), u);
      EXPECT_EQ(HexDigits(u, digits), expected) << u << " " << digits;
    }
  }
}
