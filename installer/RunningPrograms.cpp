/*
 * Finds programs by file name and ends them. The constructor copies ids and names once,
 * FindProcessByExeName searches that copy without asking the system again, and EndProcess works
 * from the id alone, so little time should pass between snapshot and ending.
 */
#include "RunningPrograms.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>

#include "installer/ProcessName.h"
#include "platform/TextUtils.h"
#include "platform/win32/Handles.h"

namespace {
constexpr DWORD kEndedProcessWaitMs = 5000;
}  // namespace

TProcessSnapshot::TProcessSnapshot() {
  const TFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return;
  PROCESSENTRY32W entry{};
  // The structure's size must be set before the first call, which fails without it.
  entry.dwSize = sizeof(entry);
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    // With the own process left out, a search for a name the installer shares cannot make the run
    // end itself.
    if (entry.th32ProcessID != self) entries_.push_back({entry.th32ProcessID, Narrow(entry.szExeFile)});
    entry.dwSize = sizeof(entry);
  }
}

std::optional<uint32_t> FindProcessByExeName(const std::wstring& exeName, const TProcessSnapshot& running) {
  const std::string name = Narrow(exeName);
  const auto& entries = running.Entries();
  const auto found = std::find_if(entries.begin(), entries.end(), [&name](const TProcessSnapshot::TEntry& entry) {
    return ExeNameMatches(entry.ExeFile, name);
  });
  if (found == entries.end()) return std::nullopt;
  return found->Id;
}

void EndProcess(uint32_t processId) {
  // Both rights are requested together, so a refusal of either one gives no handle and leads to
  // the second attempt below.
  if (const THandle process{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)}) {
    if (TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), kEndedProcessWaitMs);
    return;
  }
  // Where only the right to terminate is granted the program still ends; the
  // run just cannot wait for it.
  const THandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  if (process) TerminateProcess(process.get(), 0);
}
