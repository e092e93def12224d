/*
 * Turns the first parameter into a run mode; anything but the two known words keeps Interactive,
 * while "-UPDATE D:\App" gives Update with Folder "D:\App".
 */
#include "RunMode.h"

#include "platform/CommandLine.h"
#include "platform/TextUtils.h"

TRunRequest RunRequestFromCommandLine(std::wstring_view commandLine) {
  const std::string first = AsciiLower(Narrow(ParamStr(commandLine, 1)));
  TRunRequest request;
  if (first == "-update") {
    request.Mode = TRunMode::Update;
    request.Folder = ParamStr(commandLine, 2);
  } else if (first == "-silent") {
    request.Mode = TRunMode::Silent;
  }
  return request;
}
