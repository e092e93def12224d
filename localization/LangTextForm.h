#pragma once
// Pieces of the text form shared by its reader and writer.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The key of a block header line; the line's value names the block.
inline constexpr std::string_view kBlockNameKey = "|||BlockName";
// The same key after a byte-order mark was taken for three characters of
// code page 1250 and stored again as UTF-8 (U+010F U+00BB U+017C).
inline constexpr std::string_view kMisreadBomBlockNameKey = "\xC4\x8F\xC2\xBB\xC5\xBC|||BlockName";
// The line that closes a multi-line value.
inline constexpr std::string_view kMultiLineEnd = "|||";
inline constexpr std::string_view kLineBreak = "\r\n";

inline constexpr std::string_view kHeaderBlock = "Header";
inline constexpr std::string_view kItemDefBlock = "ItemDef";
inline constexpr std::string_view kItemBlock = "Item";

// Lines split at CR LF, a lone CR and a lone LF; a final break adds no line.
std::vector<std::string_view> SplitLines(std::string_view text);
// Lines joined with CR LF between two of them.
std::string JoinLines(const std::vector<std::string_view>& lines);

// Date-time <-> "yyyy-mm-dd hh:nn:ss". The writer's side gives false for a
// value outside years 1 to 9999 (or not a number).
bool StoreDateTimeToStr(double value, std::string& text);
