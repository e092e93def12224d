#pragma once
// What a file is when it is not a language file, told from its first bytes,
// so the tool can say more than that the enciphered form ran short.
#include <cstddef>
#include <string>
#include <string_view>

// How many first bytes NotLanguageFileReason wants to see.
inline constexpr size_t kLangFileKindHead = 512;

// The reason, worded to follow the file's name ("is empty", "is UTF-16
// text..."), for a file that is in neither form of a language file; empty
// when its first bytes tell nothing (it may be a damaged enciphered image).
std::string NotLanguageFileReason(std::string_view head);
