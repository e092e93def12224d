#pragma once
// Small text helpers shared by every module. Portable strings are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Lowers A to Z only; every other byte, non-ASCII included, stays.
std::string AsciiLower(std::string_view text);

// Decimal with at least `digits` digits, zero-padded, '-' before them when
// negative: what "%.Nd" writes. Built on std::to_chars, so the program
// carries no printf engine.
std::string ZeroPadded(int32_t value, size_t digits);

// Lower-case hexadecimal with at least `digits` digits: what "%.Nx" writes.
std::string HexDigits(uint32_t value, size_t digits);

// Valid UTF-8 passes unchanged; each invalid sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// The one converter between UTF-8 and UTF-16, so that portable code and the
// Win32 layer read bad input alike. UTF-8 to UTF-16 code units: each byte that
// starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
// UTF-16 to UTF-8; each unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The same conversions with the platform's wide strings, whose code units are
// UTF-16 on Windows: the Win32 layer's edge.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Folder and file parts of a Windows path, split after the last '\' or ':'.
// The wide forms serve paths that are kept in UTF-16 all the way.
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
std::wstring ExtractFilePath(std::wstring_view path);
std::wstring ExtractFileName(std::wstring_view path);

// Appends '\' unless the text already ends with one (an empty text gets one).
std::wstring IncludeTrailingPathDelimiter(std::wstring_view path);

// The path with its extension (from the last '.' of its file name on)
// replaced by extension, or with extension appended when it has none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// Removes one trailing '\', if there is one.
std::wstring ExcludeTrailingPathDelimiter(std::wstring_view path);

// The extended-length form of a full path, which the file system calls take
// past 260 characters: "\\?\C:\..." for a drive path, "\\?\UNC\server\share\..."
// for a network one. A path that has a "\\?\" or "\\.\" prefix already stays
// as it is, and so does one that is not full (relative, or "C:x"). The form
// takes "." and ".." for names and "/" for a character: make the path full
// first (on Windows, GetFullPathNameW).
std::wstring ExtendedLengthPath(std::wstring_view fullPath);
// The plain form of an extended-length path ("\\?\C:\..." becomes "C:\...",
// "\\?\UNC\server\..." becomes "\\server\..."); any other path stays.
std::wstring PlainLengthPath(std::wstring_view path);
