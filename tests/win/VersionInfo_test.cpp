/*
 * Reads version values from the running program, which an empty path stands for, and from fixture
 * executables beside it. A missing value, resource, file or drive must all give an empty string,
 * so a caller cannot tell them apart.
 */
#include "version/VersionInfo.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
std::wstring Beside(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring dir(self);
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"fixtures\\" + name;
}
}  // namespace

TEST(VersionInfo, ReadsTheRunningProgramsOwnResource) {
  EXPECT_EQ(GetVersionInfoValue(L"", L"FileVersion"), PATCH_VERSION_TEXT);
  EXPECT_EQ(GetVersionInfoValue(L"", L"InternalName"), L"patch");
}

TEST(VersionInfo, UsesTheFirstTranslationAndTrims) {
  const std::wstring file = Beside(L"with_version.exe");
  EXPECT_EQ(GetVersionInfoValue(file, L"FileVersion"), L"1.2.3.4");
  EXPECT_EQ(GetVersionInfoValue(file, L"ProductName"), L"Fixture");
  EXPECT_EQ(GetVersionInfoValue(file, L"NoSuchValue"), L"");
}

TEST(VersionInfo, EmptyOnEveryFailure) {
  EXPECT_EQ(GetVersionInfoValue(Beside(L"without_version.exe"), L"FileVersion"), L"");
  EXPECT_EQ(GetVersionInfoValue(Beside(L"missing.exe"), L"FileVersion"), L"");
  EXPECT_EQ(GetVersionInfoValue(L"Z:\\no\\such\\folder\\x.exe", L"FileVersion"), L"");
}
