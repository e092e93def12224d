/*
 * Passes the command line, without the program's own name, to RunLangTool and returns its result
 * as the exit code.
 */
#include "tools/langtool/LangTool.h"

#ifdef _WIN32
#include "platform/TextUtils.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i]));
  return RunLangTool(args, stdout, stderr);
}
#else
int main(int argc, char** argv) { return RunLangTool({argv + 1, argv + argc}, stdout, stderr); }
#endif
