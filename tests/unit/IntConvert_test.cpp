/*
 * Checks two conversions from text to a 32-bit integer: TryStrToInt reports failure through its
 * result and StrToInt through an EConvertError that quotes the text. Tables list accepted and
 * refused forms, and long or malformed texts must make StrToInt throw wherever TryStrToInt fails.
 */
#include "platform/IntConvert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"

TEST(IntConvert, AcceptsTheDocumentedForms) {
  // The sign counts towards the range: -0x80000000 is INT32_MIN and accepted, while 0x80000000
  // alone is one above INT32_MAX and refused.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},          {"42", 42},         {"   42", 42},       {"+7", 7},
      {"-7", -7},        {"$ff", 255},       {"$FF", 255},       {"x1A", 26},
      {"X1a", 26},       {"0x10", 16},       {"0X10", 16},       {"-0x10", -16},
      {"-$10", -16},     {"007", 7},         {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},            {"0x7FFFFFFF", INT32_MAX},
      {"-0x80000000", INT32_MIN},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a success that forgot to store its value would show.
    int32_t v = -99;
    EXPECT_TRUE(TryStrToInt(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  }
}

TEST(IntConvert, RejectsEverythingElseAndLeavesTheValue) {
  // Spaces may lead but not trail, and a tab is refused even in front.
  const char* cases[] = {"",   " ",      "-",          "+",          "$",           "0x",     "x",
                         "1 ", "\t1",    "1a",         "12.5",       "2147483648",  "-2147483649",
                         "0x80000000",   "$FFFFFFFF",  "--1",        "+-1",         " - 1",   "0b1",
                         "١٢",  "1e3",   "99999999999999999999999"};
  for (const char* text : cases) {
    int32_t v = -99;
    EXPECT_FALSE(TryStrToInt(text, v)) << text;
    EXPECT_EQ(v, -99) << text;
  }
}

TEST(IntConvert, ErrorNamesTheText) {
  try {
    StrToInt("12x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12x' is not a valid integer value");
  }
}

TEST(IntConvert, HostileTextsNeverCrash) {
  // The literal is split after \0 because "\034" would be a single octal escape; the length 5
  // keeps the bytes behind the NUL.
  const std::string cases[] = {std::string(100000, '9'), std::string(100000, ' '), std::string("\x01\x1f\x7f", 3),
                               "\xff\xfe\xc3\x28", std::string("12\0" "34", 5), "zażółć"};
  for (const auto& text : cases) {
    int32_t v = 0;
    const bool ok = TryStrToInt(text, v);
    if (!ok) {
      try {
        StrToInt(text);
        FAIL() << "no error";
      } catch (const EConvertError& e) {
        // The message must hold the whole text, even 100000 characters of it.
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
      }
    }
  }
  int32_t v = 0;
  EXPECT_TRUE(TryStrToInt(std::string("12\0" "34", 5), v));  // a NUL ends the text
  EXPECT_EQ(v, 12);
}
