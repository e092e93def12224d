/*
 * Cuts the folder from exeFile but not from name, so "C:\Apps\Tool.EXE" matches "tool.exe" and
 * name must be a bare file name.
 */
#include "ProcessName.h"

#include "platform/TextUtils.h"

bool ExeNameMatches(std::string_view exeFile, std::string_view name) {
  return AsciiLower(ExtractFileName(exeFile)) == AsciiLower(name);
}
