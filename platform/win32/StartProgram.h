#pragma once
// Starts a program with a folder as its current one, whatever the length of
// their paths, and never waits for it.
#include <string>

// Starts program (a path to it) with folder as its current folder: through
// the shell ("open") when the shell can take the path or its short form (then
// with the folder's short form), else directly in the extended-length form;
// in the system folder when the folder is too long to be a current one. True
// when the program was started.
bool StartProgram(const std::wstring& program, const std::wstring& folder);
