#include "StartProgram.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/TextUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemFunctions.h"

namespace {
// The shell takes paths of fewer than MAX_PATH characters: Windows' refuses
// a longer one, and Wine's crashes on one of about 1,100 characters. So does
// a process's current folder: Windows refuses a longer one, and Wine's
// CreateProcessW corrupts its heap with it.
bool FitsMaxPath(const std::wstring& path) { return path.size() < MAX_PATH; }

bool ShellOpen(const std::wstring& program, const std::wstring& folder) {
  const HINSTANCE result =
      Shell32Functions().ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// A folder too long to be current leaves the program in the system folder,
// where nobody else can plant a library, rather than in ours (often Downloads).
std::wstring CurrentFolderFor(const std::wstring& folder) { return FitsMaxPath(folder) ? folder : SystemFolder(); }

// The short (8.3) form of an existing path of any length, in the plain form;
// the path itself where the volume keeps no short names.
std::wstring ShortPath(const std::wstring& path) {
  const std::wstring extended = LongPath(path);
  std::wstring buffer(GetShortPathNameW(extended.c_str(), nullptr, 0), L'\0');
  const DWORD length = GetShortPathNameW(extended.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return path;
  buffer.resize(length);
  return PlainLengthPath(buffer);
}

// Starts image, named on its command line as program, in folder.
bool Create(const std::wstring& image, const std::wstring& program, const std::wstring& folder) {
  if (folder.empty()) return false;
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(image.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &started))
    return false;
  const THandle process(started.hProcess), thread(started.hThread);
  return true;
}
}  // namespace

bool StartProgram(const std::wstring& program, const std::wstring& folder) {
  if (FitsMaxPath(program)) return ShellOpen(program, CurrentFolderFor(folder));
  // Past MAX_PATH the short form, where it fits, goes as any path that fits:
  // the only form in which Wine 8 starts such a program at all (its
  // CreateProcessW fails on every longer form, and overruns a buffer with a
  // plain path of about 1,100 characters, so that is never handed to it).
  if (const std::wstring shortProgram = ShortPath(program); FitsMaxPath(shortProgram))
    return ShellOpen(shortProgram, CurrentFolderFor(ShortPath(folder)));
  // Else directly in the extended-length form, which Windows takes.
  return Create(LongPath(program), program, CurrentFolderFor(folder));
}
