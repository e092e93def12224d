/*
 * Finds a parameter by scanning the line from its start on each call, discarding those before the
 * index.
 */
#include "CommandLine.h"

namespace {
bool IsSeparator(wchar_t c) { return c >= 1 && c <= 32; }

// Reads the parameter at pos into param and returns where the next one starts.
size_t NextParam(std::wstring_view s, size_t pos, std::wstring& param) {
  for (;;) {
    while (pos < s.size() && IsSeparator(s[pos])) ++pos;
    // Skipped pairs never yield an empty parameter, so ParamStr can take an empty one as the end
    // of the line.
    if (pos + 1 < s.size() && s[pos] == L'"' && s[pos + 1] == L'"')
      pos += 2;
    else
      break;
  }
  param.clear();
  while (pos < s.size() && !IsSeparator(s[pos])) {
    if (s[pos] == L'"') {
      // Quotes may open in mid-parameter: a"b c"d gives ab cd. Without a closing quote the rest of
      // the line belongs to the parameter.
      const size_t close = s.find(L'"', pos + 1);
      const size_t end = close == std::wstring_view::npos ? s.size() : close;
      param.append(s.substr(pos + 1, end - pos - 1));
      pos = close == std::wstring_view::npos ? s.size() : close + 1;
    } else {
      param += s[pos++];
    }
  }
  return pos;
}
}  // namespace

std::wstring ParamStr(std::wstring_view commandLine, int index) {
  commandLine = commandLine.substr(0, commandLine.find(L'\0'));
  std::wstring param;
  size_t pos = 0;
  for (;;) {
    pos = NextParam(commandLine, pos, param);
    if (index == 0 || param.empty()) return param;
    --index;
  }
}
