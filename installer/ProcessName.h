#pragma once
#include <string_view>

// Whether a process entry's executable path names the program: its file
// part equals name, ASCII letters compared without case.
bool ExeNameMatches(std::string_view exeFile, std::string_view name);
