#pragma once
// Parameters of a command line, split as the run-time library's ParamStr
// splits them: runs of characters with codes 1 to 32 separate parameters; a
// '"' opens or closes a stretch in which such characters belong to the
// parameter; the quotes are dropped; a pair of quotes at the start of a
// parameter is skipped like a separator. Index 0 is the program itself; an
// index past the last parameter gives an empty text. The line is taken wide,
// as the system gives it, so that a parameter naming a folder reaches the
// system again unconverted.
#include <string>
#include <string_view>

std::wstring ParamStr(std::wstring_view commandLine, int index);
