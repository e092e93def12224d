#pragma once
// Splits a text the way the run-time library's string list reads delimited
// text in non-strict mode with '"' as the quote character:
//  - characters with codes 1 to 32 are skipped before the first piece and
//    after every piece, and such a character also ends an unquoted piece;
//  - a piece that begins with '"' runs to the closing quote, a doubled quote
//    inside standing for one; an unclosed quote runs to the end of the text;
//  - a delimiter that is the very last character adds an empty last piece;
//  - a NUL ends the text.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter);
