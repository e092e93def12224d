#include "LibraryLoading.h"

#include <string>

#include "platform/win32/SystemFunctions.h"

namespace {
// The full path of a file in the system folder, or empty.
std::wstring SystemFolderPath(const wchar_t* fileName) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(folder, length) + L'\\' + fileName;
}
}  // namespace

void RestrictLibrarySearch() {
  Kernel32Functions().SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");
}

TModule LoadSystemLibrary(const wchar_t* fileName) {
  HMODULE library = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const DWORD error = GetLastError();
  // A loader without the search flags rejects them as an invalid parameter; the
  // full path then keeps every other folder out, and the altered search path
  // makes the library's own imports come from its folder too.
  if (library || error != ERROR_INVALID_PARAMETER) return TModule(library);
  const std::wstring path = SystemFolderPath(fileName);
  return TModule(path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}
