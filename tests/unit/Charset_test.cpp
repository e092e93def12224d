/*
 * Pins the mapping from Windows code pages to font charset numbers, with -1 for a code page that
 * has none.
 */
#include <gtest/gtest.h>

#include "localization/Localization.h"

namespace {
TEST(Charset, MapsTheThirteenCodePagesAndNothingElse) {
  const std::pair<int, int> table[] = {{1250, 238}, {1251, 204}, {1252, 0},   {1253, 161}, {1254, 162},
                                       {1255, 177}, {1256, 178}, {1257, 186}, {1258, 163}, {950, 136},
                                       {949, 129},  {932, 128},  {874, 222}};
  for (const auto& [cp, charset] : table) EXPECT_EQ(CodePageToCharset(cp), charset) << cp;
  // 936 is a real code page and still gets -1.
  for (const int cp : {936, 0, -1, 65001, 437}) EXPECT_EQ(CodePageToCharset(cp), -1) << cp;
}
}  // namespace
