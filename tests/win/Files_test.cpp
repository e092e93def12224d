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
  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
