#include "platform/win32/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinTestSupport.h"

// The extended form takes "." and ".." for names and "/" for a character:
// the path is made full first, from the current folder where it is relative.
TEST(Files, LongPathIsTheFullPathInTheExtendedForm) {
  TTempFolder temp;
  const std::wstring folder = temp.Path();  // full, ends with '\\'
  const std::wstring slashed = folder + L"a/b.bin";
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  const struct {
    std::wstring path;
    std::wstring expected;
  } cases[] = {
      {folder + L"a\\b.bin", L"\\\\?\\" + folder + L"a\\b.bin"},
      {folder + L"a\\.\\x\\..\\b.bin", L"\\\\?\\" + folder + L"a\\b.bin"},
      {L"a\\b.bin", L"\\\\?\\" + folder + L"a\\b.bin"},
      {slashed, L"\\\\?\\" + folder + L"a\\b.bin"},
      {L"\\\\server\\share\\x\\..\\b.bin", L"\\\\?\\UNC\\server\\share\\b.bin"},
      {L"\\\\?\\" + folder + L"b.bin", L"\\\\?\\" + folder + L"b.bin"},
      {folder + std::wstring(300, L'd'), L"\\\\?\\" + folder + std::wstring(300, L'd')},
  };
  std::vector<std::wstring> made;
  for (const auto& c : cases) made.push_back(LongPath(c.path));
  SetCurrentDirectoryW(previous);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], cases[i].expected) << i;
}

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
