#pragma once
// The language tool's commands, apart from the process entry so tests can
// run them:
//   compile IN OUT    a language file (either form) to an enciphered image
//   decompile IN OUT  a language file (either form) to the text form
//   check FILE        loads it and reports counts, languages and gaps
// Returns the exit code: 0 done, 1 failed (the reason on err), 2 bad usage.
#include <cstdio>
#include <string>
#include <vector>

int RunLangTool(const std::vector<std::string>& args, FILE* out, FILE* err);
