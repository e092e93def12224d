#pragma once
// The language tool's commands, apart from the process entry so tests can
// run them:
//   compile IN OUT    a language file (either form) to an enciphered image
//   decompile IN OUT  a language file (either form) to the text form
//   text FILE ID LCID the text the program shows for ID in LCID, on out
//   check FILE        loads it and reports counts, languages and gaps, and
//                     warns (on out) about what loads but was not meant
//   --help            the usage, on out
// Returns the exit code: 0 done, 1 failed (the reason on err) or check
// warned, 2 bad usage.
#include <cstdio>
#include <string>
#include <vector>

int RunLangTool(const std::vector<std::string>& args, FILE* out, FILE* err);
