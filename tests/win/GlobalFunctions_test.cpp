/*
 * Runs the process, desktop and folder lookups against the real system. The process tests share
 * TOtherProgram, a child process under a known name in a temporary folder, so that ids, snapshots
 * and file locks can be checked against it. The folder lookup gets a small tree built step by
 * step.
 */
#include "installer/GlobalFunctions.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WinTestSupport.h"

namespace {
void Touch(const std::wstring& path) {
  // Closed again at once: a handle left open here would keep the holder from opening held.bin
  // without sharing.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}
}  // namespace

// Another program under a name of its own, holding held.bin with no sharing;
// ended before its folder is removed.
struct TOtherProgram {
  TOtherProgram() {
    Touch(folder + L"held.bin");
    CopyFileW(FixturePath(L"holder.exe").c_str(), (folder + L"Ended Program.exe").c_str(), FALSE);
    process.emplace(folder + L"held.bin", L"rw", L"none", folder + L"Ended Program.exe");
  }
  // The order of these members matters: folder is built from temp, and process, declared last, is
  // destroyed first, before temp.
  const TTempFolder temp;
  const std::wstring folder = temp.Path();
  std::optional<THolder> process;
};

TEST(GlobalFunctions, FindsAnotherProcessIgnoringAsciiCaseButNeverItself) {
  const TOtherProgram other;
  uint32_t id = 0;
  EXPECT_TRUE(FindProcessByExeName(L"ENDED program.EXE", id));
  EXPECT_EQ(id, other.process->Id());
  // A value no lookup sets: it must survive each failed call, the last of which lacks only the
  // ".exe".
  uint32_t untouched = 12345;
  EXPECT_FALSE(FindProcessByExeName(L"global_win_tests.exe", untouched));  // the installer may carry the name
  EXPECT_FALSE(FindProcessByExeName(L"no such program.exe", untouched));
  EXPECT_FALSE(FindProcessByExeName(L"ended program", untouched));
  EXPECT_EQ(untouched, 12345u);
}

TEST(GlobalFunctions, OneSnapshotAnswersSeveralLookupsAsItWasTaken) {
  std::optional<TOtherProgram> other(std::in_place);
  const uint32_t otherId = other->process->Id();
  const TProcessSnapshot running;
  other.reset();  // ended after the snapshot: still listed in it, not in a new one
  uint32_t id = 0;
  EXPECT_TRUE(FindProcessByExeName(L"ended program.exe", id, running));
  EXPECT_EQ(id, otherId);
  uint32_t untouched = 12345;
  EXPECT_FALSE(FindProcessByExeName(L"global_win_tests.exe", untouched, running));
  EXPECT_FALSE(FindProcessByExeName(L"ended program.exe", untouched));
  EXPECT_EQ(untouched, 12345u);
}

TEST(GlobalFunctions, AnEndedProcessIsGoneWithItsFiles) {
  const TOtherProgram other;
  EndProcess(other.process->Id());
  // The wait is of zero length, so EndProcess must itself have waited for the end; the open below,
  // without sharing, then succeeds only if held.bin was let go.
  EXPECT_EQ(WaitForSingleObject(other.process->Process(), 0), WAIT_OBJECT_0);
  const HANDLE file = CreateFileW((other.folder + L"held.bin").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EndProcess(other.process->Id());  // gone already: passes silently
}

TEST(GlobalFunctions, DesktopFolderEndsWithADelimiter) {
  const std::wstring desktop = GetDesktopFolder();
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(desktop.back(), L'\\');
  EXPECT_NE(GetFileAttributesW(desktop.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(GlobalFunctions, ConfiguratorFolderOnARealFolder) {
  const TTempFolder temp;
  const std::wstring root = temp.Path();
  EXPECT_EQ(FindConfiguratorFolder(root), L"");
  CreateDirectoryW((root + L"Configurator").c_str(), nullptr);
  Touch(root + L"Configurator\\Orvel Configurator.exe");
  EXPECT_EQ(FindConfiguratorFolder(root), root + L"Configurator\\");
  CreateDirectoryW((root + L"Setup").c_str(), nullptr);
  CreateDirectoryW((root + L"Setup\\Configurator").c_str(), nullptr);
  // A folder named like the program does not count as the program, so the answer stays the one
  // found before.
  CreateDirectoryW((root + L"Setup\\Configurator\\Orvel Configurator.exe").c_str(), nullptr);  // a folder
  EXPECT_EQ(FindConfiguratorFolder(root), root + L"Configurator\\");
}

// Holds on a machine with no such drive attached; the label passed in must then stay as it was.
TEST(GlobalFunctions, NoDeviceDriveLeavesTheLabel) {
  std::wstring label = L"untouched";
  EXPECT_EQ(FindDeviceDrive(label), L"");
  EXPECT_EQ(label, L"untouched");
}
