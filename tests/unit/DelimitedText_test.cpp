/*
 * Checks the splitting of text at a delimiter, here a dot, where blanks, control characters and
 * double quotes also matter.
 */
#include "platform/DelimitedText.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(DelimitedText, SplitsByTheStringListRules) {
  // A final delimiter adds an empty piece, so "1.2.3." gives four, but a blank after it suppresses
  // that piece. A NUL ends the text.
  const struct {
    std::string text;
    Pieces pieces;
  } cases[] = {
      {"", {}},
      {"1.2.3.4", {"1", "2", "3", "4"}},
      {"  1 . 2\t.3 .4  ", {"1", "2", "3", "4"}},
      {"1.2.3.", {"1", "2", "3", ""}},
      {"1.2.3. ", {"1", "2", "3"}},
      {"1..3", {"1", "", "3"}},
      {".", {"", ""}},
      {"1 2.3", {"1", "2", "3"}},
      {"\"1.2\".3", {"1.2", "3"}},
      {"\"a\"\"b\".c", {"a\"b", "c"}},
      {"\"1\"2.3", {"1", "2", "3"}},
      {"\"open", {"open"}},
      {"\"\".1", {"", "1"}},
      {std::string("1.2\0.3.4", 8), {"1", "2"}},
      {"\x01" "1\x1f.2", {"1", "2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitDelimitedText(c.text, '.'), c.pieces) << c.text;
}
