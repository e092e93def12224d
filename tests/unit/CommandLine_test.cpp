#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandLine, SplitsAsTheRunTimeLibraryDoes) {
  const struct {
    std::string line;
    const char* p0;
    const char* p1;
    const char* p2;
  } cases[] = {
      {"patch.exe", "patch.exe", "", ""},
      {"\"C:\\Program Files\\patch.exe\" -update D:\\Tools", "C:\\Program Files\\patch.exe", "-update", "D:\\Tools"},
      {"patch.exe -update \"D:\\My Tools\\\"", "patch.exe", "-update", "D:\\My Tools\\"},
      {"patch.exe\t\t-silent   x", "patch.exe", "-silent", "x"},
      {"patch.exe a\"b c\"d e", "patch.exe", "ab cd", "e"},
      {"patch.exe \"\" -update x", "patch.exe", "-update", "x"},   // a leading pair is a separator
      {"patch.exe \"\"\"\" b", "patch.exe", "b", ""},
      {"patch.exe \"unbalanced rest", "patch.exe", "unbalanced rest", ""},
      {"patch.exe \" \" x", "patch.exe", " ", "x"},
      {"patch.exe \"\"\" x", "patch.exe", " x", ""},             // a pair, then an unclosed quote
      {"", "", "", ""},
      {"p -aktualizacja zażółć", "p", "-aktualizacja", "zażółć"},
      {"p\x01-update\x1f" "x", "p", "-update", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParamStr(c.line, 0), c.p0) << c.line;
    EXPECT_EQ(ParamStr(c.line, 1), c.p1) << c.line;
    EXPECT_EQ(ParamStr(c.line, 2), c.p2) << c.line;
  }
}

TEST(CommandLine, HostileLinesNeverCrash) {
  const std::string huge(32000, 'a');
  EXPECT_EQ(ParamStr("p " + huge, 1), huge);
  EXPECT_EQ(ParamStr(std::string(32000, '"'), 1), "");
  EXPECT_EQ(ParamStr(std::string(32000, ' '), 0), "");
  EXPECT_EQ(ParamStr("p x", 1000000), "");
}
