#pragma once
// What a translator gets wrong in a language file in the text form that the
// store's loader reads without complaint, or reads differently from what the
// translator meant: the loader follows the format to the letter, so a missing
// "|||" line, a misspelled key or a Latin-1 file loads, and the damage only
// shows in the installer's window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TLintWarning {
  size_t Line = 0;  // 1-based, in the file
  std::string Message;

  bool operator==(const TLintWarning&) const = default;
};

// The findings in file order. bytes is the whole file, byte-order mark and
// all; shownIds are the text identifiers the program looks up, and a text
// under any other is never shown. What the loader refuses (a number that does
// not convert, a text that runs to the end of the file) is left to the
// loader's own error.
std::vector<TLintWarning> LintTextForm(std::string_view bytes, std::span<const uint32_t> shownIds);
