#include "platform/TextUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

TEST(TextUtils, AsciiLowerTouchesOnlyAToZ) {
  EXPECT_EQ(AsciiLower("-UPDATE"), "-update");
  EXPECT_EQ(AsciiLower("ÀÉ-Silent"), "ÀÉ-silent");
  EXPECT_EQ(AsciiLower("[\\]@"), "[\\]@");
}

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

TEST(TextUtils, PathParts) {
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFileName("C:\\a\\b.txt"), "b.txt");
  EXPECT_EQ(ExtractFileName("c:b.exe"), "b.exe");
  EXPECT_EQ(ExtractFilePath("b.exe"), "");
  EXPECT_EQ(IncludeTrailingPathDelimiter("D:\\Tools"), "D:\\Tools\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("D:\\Tools\\"), "D:\\Tools\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "\\");
}

TEST(TextUtils, WidePathParts) {
  EXPECT_EQ(ExtractFilePath(std::wstring_view(L"C:\\a\\b.txt")), L"C:\\a\\");
  EXPECT_EQ(ExtractFileName(std::wstring_view(L"c:b.exe")), L"b.exe");
  EXPECT_EQ(IncludeTrailingPathDelimiter(std::wstring_view(L"D:\\Tools")), L"D:\\Tools\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L"D:\\Tools\\"), L"D:\\Tools");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L"D:\\Tools"), L"D:\\Tools");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L""), L"");
}

// The printf forms they stand in for are the reference.
TEST(TextUtils, ZeroPaddedAndHexDigitsWriteWhatPrintfWrites) {
  const int64_t values[] = {0, 1, 7, 42, 9999, 10000, -1, -5, 1083833566, -1083833566, 4294967295,
                            std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  for (const size_t digits : {size_t{1}, size_t{2}, size_t{4}, size_t{10}, size_t{25}}) {
    for (const int64_t v : values) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*lld", static_cast<int>(digits), static_cast<long long>(v));
      EXPECT_EQ(ZeroPadded(v, digits), expected) << v << " " << digits;
      const auto u = static_cast<uint32_t>(v);
      std::snprintf(expected, sizeof expected, "%.*x", static_cast<int>(digits), u);
      EXPECT_EQ(HexDigits(u, digits), expected) << u << " " << digits;
    }
  }
}
