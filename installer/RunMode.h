#pragma once
// What the command line asks for. Only the first parameter selects, compared
// after lowering A to Z; the second is read in update mode only.
#include <string>
#include <string_view>

enum class TRunMode { Interactive, Update, Silent };

struct TRunRequest {
  TRunMode Mode = TRunMode::Interactive;
  std::wstring Folder;  // update mode: the second parameter, possibly empty
};

TRunRequest RunRequestFromCommandLine(std::wstring_view commandLine);
