/*
 * Runs a file's first bytes through a chain of tests, where the first match words the answer and
 * no match gives an empty string. The text test comes last and is the only one that quotes the
 * file, so its quoted line has already passed as clean UTF-8.
 */
#include "tools/langtool/LangFileKind.h"

#include <algorithm>

#include "localization/LangTextForm.h"
#include "platform/TextUtils.h"

namespace {
constexpr std::string_view kTextFormStart =
    "a language file in the text form begins with \"|||BlockName=\" on its first line (after an optional UTF-8 "
    "byte-order mark)";

bool IsUtf16(std::string_view head) {
  // With a byte-order mark, or the text form's first bars and zero bytes.
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero bytes: as plain C strings, the last two would end at their first
  // zero.
  for (const std::string_view start : {"\xFF\xFE"sv, "\xFE\xFF"sv, "|\0|"sv, "\0|\0"sv})
    if (head.starts_with(start)) return true;
  return false;
}

// The literal is split because E is a hex digit and would join the \x7F escape.
bool IsProgram(std::string_view head) { return head.starts_with("MZ") || head.starts_with("\x7F" "ELF"); }

// Drops a last character that the end of the head cut in two.
std::string_view WithoutCutCharacter(std::string_view s) {
  constexpr size_t kLongestTail = 3;
  for (size_t back = 1; back <= kLongestTail && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // A head ending in E2 82 stops at back 2 with length 3, so both bytes go; with E2 82 AC back
    // is 3 and all stay.
    return length > back ? s.substr(0, s.size() - back) : s;
  }
  // Reached with three continuation bytes at the end, as in a whole four-byte character, or with
  // an empty view.
  return s;
}

// UTF-8 without control characters other than tab and line breaks.
bool IsText(std::string_view head) {
  if (head.starts_with(kUtf8Bom)) head.remove_prefix(kUtf8Bom.size());
  head = WithoutCutCharacter(head);
  const bool control = std::any_of(head.begin(), head.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    // Without the unsigned cast, bytes from 0x80 up could be negative and count as control
    // characters.
    return (b < ' ' && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
  });
  return !control && SanitizeUtf8(head) == head;
}

std::string FirstLine(std::string_view head) {
  if (head.starts_with(kUtf8Bom)) head.remove_prefix(kUtf8Bom.size());
  constexpr size_t kShown = 60;
  const auto lines = SplitLines(head);
  const std::string_view line = lines.empty() ? std::string_view() : lines.front();
  // The limit counts bytes and may split a character, which SanitizeUtf8 then repairs.
  return line.size() > kShown ? SanitizeUtf8(line.substr(0, kShown)) + "..." : std::string(line);
}
}  // namespace

std::string NotLanguageFileReason(std::string_view head) {
  if (head.empty()) return "is empty, not a language file";
  // Must precede IsText, which rejects the zero bytes of UTF-16 and would leave no reason.
  if (IsUtf16(head)) return "is UTF-16 text, not a language file: save it as UTF-8";
  if (IsProgram(head)) return "is a program, not a language file";
  if (IsText(head)) {
    const std::string first = FirstLine(head);
    return "is not a language file: " + std::string(kTextFormStart) + ", and its first line is " +
           (first.empty() ? std::string("empty") : "\"" + first + "\"");
  }
  return {};
}
