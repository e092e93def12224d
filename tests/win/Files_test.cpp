#include "platform/win32/Files.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"

TEST(Files, ForceDirectoriesMakesEveryMissingFolder) {
  TTempFolder temp;
  const std::wstring deep = temp.Path() + L"a\\b\\c\\";
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(temp.Path() + L"a\\b\\c"));
  EXPECT_TRUE(ForceDirectories(deep));                    // already there
  EXPECT_TRUE(ForceDirectories(temp.Path() + L"a\\d"));   // no trailing '\'
  EXPECT_TRUE(DirectoryExists(temp.Path() + L"a\\d"));
}

// One- and two-character folders, relative to the current folder, and a
// folder at a drive's root.
TEST(Files, ForceDirectoriesMakesShortFolders) {
  TTempFolder temp;
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(temp.Path().c_str()));
  const bool madeX = ForceDirectories(L"x\\"), madeYz = ForceDirectories(L"yz"), madeDeep = ForceDirectories(L"p\\q");
  SetCurrentDirectoryW(previous);
  EXPECT_TRUE(madeX);
  EXPECT_TRUE(madeYz);
  EXPECT_TRUE(madeDeep);
  for (const wchar_t* made : {L"x", L"yz", L"p\\q"}) EXPECT_TRUE(DirectoryExists(temp.Path() + made));
  const std::wstring root = temp.Path().substr(0, 3) + L"patch-test-root-" + std::to_wstring(GetCurrentProcessId());
  EXPECT_TRUE(ForceDirectories(root + L"\\"));
  EXPECT_TRUE(RemoveDirectoryW(root.c_str()));
}

TEST(Files, ForceDirectoriesFailsWhereAFileStandsInTheWay) {
  TTempFolder temp;
  WriteBytes(temp.Path() + L"file", "x");
  EXPECT_FALSE(ForceDirectories(temp.Path() + L"file\\sub\\"));
  EXPECT_FALSE(ForceDirectories(L""));
  EXPECT_FALSE(ForceDirectories(L"Q:\\no\\such\\drive\\"));
}

TEST(Files, ExistenceAndDeletion) {
  TTempFolder temp;
  const std::wstring file = temp.Path() + L"f.bin";
  WriteBytes(file, "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(temp.Path()));  // a folder is not a file
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(RemoveFile(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Free means the system's "not found" for the name, nothing else.
TEST(Files, NameIsFreeOnlyWhenNothingHasTheName) {
  TTempFolder temp;
  WriteBytes(temp.Path() + L"f.bin", "x");
  EXPECT_TRUE(NameIsFree(temp.Path() + L"g.bin"));
  EXPECT_FALSE(NameIsFree(temp.Path() + L"f.bin"));
  EXPECT_FALSE(NameIsFree(temp.Path()));                      // a folder
  EXPECT_FALSE(NameIsFree(temp.Path() + L"missing\\g.bin"));  // no such folder
  THolder holder(temp.Path() + L"f.bin", L"r", L"rwd");
  EXPECT_TRUE(RemoveFile(temp.Path() + L"f.bin"));
  EXPECT_FALSE(NameIsFree(temp.Path() + L"f.bin"));  // marked, still there
}
