/*
 * Checks where DLLs are loaded from, using a system library and a planted one that lies beside the
 * test program. The first test loads through the system-only helper; the second compares plain
 * loads by name before and after the process-wide restriction.
 */
#include "platform/win32/LibraryLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// planted.dll lies beside this program and nowhere else.
const wchar_t kPlanted[] = L"planted.dll";

DWORD LoadByNameError(const wchar_t* name) {
  const TModule library(LoadLibraryW(name));
  // The error is read before the module's destructor runs, as the return value is computed first.
  return library ? ERROR_SUCCESS : GetLastError();
}

std::wstring FileNameOf(HMODULE library) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(library, path, MAX_PATH);
  return std::wstring(path, length);
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  return std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH));
}
}  // namespace

TEST(LibraryLoading, SystemLibrariesComeFromTheSystemFolderOnly) {
  const TModule version = LoadSystemLibrary(L"version.dll");
  ASSERT_TRUE(version);
  // Windows paths ignore case, so the comparison does too.
  EXPECT_EQ(_wcsicmp(FileNameOf(version.get()).c_str(), (SystemFolder() + L"\\version.dll").c_str()), 0);
  EXPECT_TRUE(LibraryFunction<decltype(&GetFileVersionInfoSizeW)>(version.get(), "GetFileVersionInfoSizeW"));
  EXPECT_FALSE(LibraryFunction<decltype(&GetFileVersionInfoSizeW)>(version.get(), "NoSuchFunction"));
  EXPECT_FALSE(LibraryFunction<decltype(&GetFileVersionInfoSizeW)>(nullptr, "GetFileVersionInfoSizeW"));

  const TModule planted = LoadSystemLibrary(kPlanted);
  // Saved at once, before the test macros can make calls that change it.
  const DWORD error = GetLastError();
  EXPECT_FALSE(planted);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// One test, in this order: the restriction holds for the rest of the process.
TEST(LibraryLoading, AfterTheRestrictionLoadsByNameSkipThePrograms) {
  // Proves the DLL is loadable, so the later failure is due to the restriction. It must be
  // unloaded in between, as a loaded module is found by name without a search.
  ASSERT_EQ(LoadByNameError(kPlanted), static_cast<DWORD>(ERROR_SUCCESS));  // found beside us
  RestrictLibrarySearch();
  EXPECT_EQ(LoadByNameError(kPlanted), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadByNameError(L"version.dll"), static_cast<DWORD>(ERROR_SUCCESS));
}
