#pragma once
// The text form of a language file: its writer, its signature, and the pieces
// of it shared by its reader (TLangStore::LoadTextForm) and writer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LangStoreServices.h"

class TLangStore;

// The store in the text form. Values the text form cannot carry exactly are
// reported through warn: a one-line value with a line break is cut there, a
// date-time outside years 1 to 9999 is left out, and a multi-line value whose
// line breaks are not CR LF or which holds a "|||" line is written as it is.
std::string WriteTextForm(const TLangStore& store, const std::function<void(const std::string&)>& warn = {});

// Whether the file begins with one of the two text-form signatures. The file
// is opened letting others read and write it; raises the file-open error.
bool IsTextLangFile(const std::string& FileName, const ILangStoreFiles& files = SystemLangStoreFiles());
// The text before and after a line's first '='; both empty without one.
std::string KeyOfLine(std::string_view line);
std::string ValueOfLine(std::string_view line);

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
