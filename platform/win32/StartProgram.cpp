#include "StartProgram.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/Handles.h"
#include "platform/win32/SystemFunctions.h"

namespace {
// The shell takes paths of fewer than MAX_PATH characters: Windows' refuses
// a longer one, and Wine's crashes on one of about 1,100 characters. So does
// a process's current folder: Windows refuses a longer one, and Wine's
// CreateProcessW corrupts its heap with it.
bool FitsMaxPath(const std::wstring& path) { return path.size() < MAX_PATH; }

bool ShellOpen(const std::wstring& program, const std::wstring& folder) {
  const auto shellExecute = Shell32Functions().ShellExecuteW;
  if (!shellExecute) return false;
  const HINSTANCE result = shellExecute(nullptr, L"open", program.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

// The full path in the form whose length the file system calls do not limit.
std::wstring ExtendedPath(const std::wstring& path) {
  std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

bool CreateIn(const std::wstring& program, const std::wstring& folder) {
  if (folder.empty()) return false;
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(ExtendedPath(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started))
    return false;
  const THandle process(started.hProcess), thread(started.hThread);
  return true;
}
}  // namespace

bool StartProgram(const std::wstring& program, const std::wstring& folder) {
  if (FitsMaxPath(program)) return ShellOpen(program, folder);
  // A folder too long to be current leaves the program in the system folder,
  // where nobody else can plant a library, rather than in ours (often
  // Downloads). Wine 8 cannot start a program from such a path at all and
  // says so (ERROR_FILE_NOT_FOUND), which is then the outcome.
  return CreateIn(program, FitsMaxPath(folder) ? folder : SystemFolder());
}
