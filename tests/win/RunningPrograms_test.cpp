#include "installer/RunningPrograms.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WinTestSupport.h"

// Another program under a name of its own, holding held.bin with no sharing;
// ended before its folder is removed.
struct TOtherProgram {
  TOtherProgram() {
    WriteBytes(folder + L"held.bin", "");
    CopyFileW(FixturePath(L"holder.exe").c_str(), (folder + L"Ended Program.exe").c_str(), FALSE);
    process.emplace(folder + L"held.bin", L"rw", L"none", folder + L"Ended Program.exe");
  }
  const TTempFolder temp;
  const std::wstring folder = temp.Path();
  std::optional<THolder> process;
};

namespace {
// An open that grants the right to terminate and no other, as a program run
// by another user may: any request for more is refused.
TImportPatch* openPatch = nullptr;
HANDLE WINAPI OpenForTerminateOnly(DWORD access, BOOL inherit, DWORD id) {
  if (access & ~PROCESS_TERMINATE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return reinterpret_cast<decltype(&OpenProcess)>(openPatch->Original())(access, inherit, id);
}
}  // namespace

TEST(RunningPrograms, FindsAnotherProcessIgnoringAsciiCaseButNeverItself) {
  const TOtherProgram other;
  EXPECT_EQ(FindProcessByExeName(L"ENDED program.EXE"), other.process->Id());
  EXPECT_EQ(FindProcessByExeName(L"installer_win_tests.exe"), std::nullopt);  // the installer may carry the name
  EXPECT_EQ(FindProcessByExeName(L"no such program.exe"), std::nullopt);
  EXPECT_EQ(FindProcessByExeName(L"ended program"), std::nullopt);
}

TEST(RunningPrograms, OneSnapshotAnswersSeveralLookupsAsItWasTaken) {
  std::optional<TOtherProgram> other(std::in_place);
  const uint32_t otherId = other->process->Id();
  const TProcessSnapshot running;
  other.reset();  // ended after the snapshot: still listed in it, not in a new one
  EXPECT_EQ(FindProcessByExeName(L"ended program.exe", running), otherId);
  EXPECT_EQ(FindProcessByExeName(L"installer_win_tests.exe", running), std::nullopt);
  EXPECT_EQ(FindProcessByExeName(L"ended program.exe"), std::nullopt);
}

TEST(RunningPrograms, AnEndedProcessIsGoneWithItsFiles) {
  const TOtherProgram other;
  EndProcess(other.process->Id());
  EXPECT_EQ(WaitForSingleObject(other.process->Process(), 0), WAIT_OBJECT_0);
  const HANDLE file = CreateFileW((other.folder + L"held.bin").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EndProcess(other.process->Id());  // gone already: passes silently
}

TEST(RunningPrograms, AProcessThatGrantsOnlyTheRightToTerminateIsEnded) {
  const TOtherProgram other;
  {
    TImportPatch patch("OpenProcess", reinterpret_cast<void*>(&OpenForTerminateOnly));
    openPatch = &patch;
    EndProcess(other.process->Id());
  }
  EXPECT_EQ(WaitForSingleObject(other.process->Process(), 10000), WAIT_OBJECT_0);
}
