/*
 * Checks how ParamStr cuts a command line into parameters and returns one by its index. Quotes
 * group characters and are dropped, and an index past the last parameter gives an empty string.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandLine, SplitsAsTheRunTimeLibraryDoes) {
  // Outside quotes, control characters separate parameters just as spaces do, so \x01 and \x1f
  // split the last row. A backslash does not escape a quote: "D:\My Tools\" keeps its final
  // backslash and the quote still closes.
  const struct {
    std::wstring line;
    const wchar_t* p0;
    const wchar_t* p1;
    const wchar_t* p2;
  } cases[] = {
      {L"patch.exe", L"patch.exe", L"", L""},
      {L"\"C:\\Program Files\\patch.exe\" -update D:\\Tools", L"C:\\Program Files\\patch.exe", L"-update",
       L"D:\\Tools"},
      {L"patch.exe -update \"D:\\My Tools\\\"", L"patch.exe", L"-update", L"D:\\My Tools\\"},
      {L"patch.exe\t\t-silent   x", L"patch.exe", L"-silent", L"x"},
      {L"patch.exe a\"b c\"d e", L"patch.exe", L"ab cd", L"e"},
      {L"patch.exe \"\" -update x", L"patch.exe", L"-update", L"x"},   // a leading pair is a separator
      {L"patch.exe \"\"\"\" b", L"patch.exe", L"b", L""},
      {L"patch.exe \"unbalanced rest", L"patch.exe", L"unbalanced rest", L""},
      {L"patch.exe \" \" x", L"patch.exe", L" ", L"x"},
      {L"patch.exe \"\"\" x", L"patch.exe", L" x", L""},             // a pair, then an unclosed quote
      {L"", L"", L"", L""},
      {L"p -aktualizacja zażółć", L"p", L"-aktualizacja", L"zażółć"},
      {L"p\x01-update\x1f" L"x", L"p", L"-update", L"x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParamStr(c.line, 0), c.p0) << c.line;
    EXPECT_EQ(ParamStr(c.line, 1), c.p1) << c.line;
    EXPECT_EQ(ParamStr(c.line, 2), c.p2) << c.line;
  }
}

TEST(CommandLine, HostileLinesNeverCrash) {
  const std::wstring huge(32000, L'a');
  EXPECT_EQ(ParamStr(L"p " + huge, 1), huge);
  // 32000 quotes are 16000 leading pairs, which count as separators, so nothing is left for index
  // 1.
  EXPECT_EQ(ParamStr(std::wstring(32000, L'"'), 1), L"");
  EXPECT_EQ(ParamStr(std::wstring(32000, L' '), 0), L"");
  EXPECT_EQ(ParamStr(L"p x", 1000000), L"");
}
