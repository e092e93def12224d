/*
 * Answers questions about this machine through Win32: where the desktop is, which removable drive
 * is a device, where its configurator lies and which programs run. The two device searches leave
 * the search order to shared functions and supply the system's answers, turning UTF-16 into narrow
 * text on the way in and back on the way out. Process work runs in the order snapshot, search,
 * end: the snapshot is a copied list that does not follow later changes, so an id from it should
 * be used soon, before the system can give it to another process.
 */
#include "GlobalFunctions.h"

#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>

#include "installer/ProcessName.h"
#include "installer/TargetChoice.h"
#include "platform/TextUtils.h"
#include "platform/win32/Application.h"
#include "platform/win32/Files.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemFunctions.h"

namespace {
// A bound instead of INFINITE, because a terminated process can linger while its pending I/O
// completes and would hold up the run.
constexpr DWORD kEndedProcessWaitMs = 5000;

std::wstring ExecutableFolder() { return ExtractFilePath(ExecutableFileName()); }

class TWin32Drives : public IDriveQueries {
public:
  bool IsRemovable(const std::string& root) const override {
    return GetDriveTypeW(Widen(root).c_str()) == DRIVE_REMOVABLE;
  }
  // Writes label only on success, so a drive without a readable volume leaves the caller's text
  // alone.
  bool VolumeLabel(const std::string& root, std::string& label) const override {
    wchar_t buffer[12] = {};  // 11 label characters and the terminator
    if (!GetVolumeInformationW(Widen(root).c_str(), buffer, 12, nullptr, nullptr, nullptr, nullptr, 0))
      return false;
    label = Narrow(std::wstring_view(buffer, wcsnlen(buffer, 12)));
    return true;
  }
  bool SameLabel(const std::string& a, std::string_view b) const override {
    const std::wstring wa = Widen(a), wb = Widen(b);
    // The -1 lengths mean null-terminated text. The call returns 0 on failure and nonzero for less
    // and greater too, so only the comparison with CSTR_EQUAL tells equality.
    return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, wa.c_str(), -1, wb.c_str(), -1) == CSTR_EQUAL;
  }
};

// An empty card reader or floppy must not make the system ask for a disk.
class TNoCriticalErrorBoxes {
public:
  // The mode belongs to the calling thread, so the object must be destroyed on the thread that
  // created it, or the saved mode goes back to the wrong one.
  TNoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  ~TNoCriticalErrorBoxes() { SetThreadErrorMode(previous_, nullptr); }
  TNoCriticalErrorBoxes(const TNoCriticalErrorBoxes&) = delete;
  TNoCriticalErrorBoxes& operator=(const TNoCriticalErrorBoxes&) = delete;

private:
  DWORD previous_ = 0;
};
}  // namespace

std::wstring GetDesktopFolder() {
  const auto getFolderPath = Shell32Functions().SHGetFolderPathW;
  wchar_t buffer[MAX_PATH + 1] = {};  // 261 characters
  // A missing function, a failed call and an empty path reported as success all lead to the same
  // fallback.
  if (!getFolderPath ||
      FAILED(getFolderPath(Application.Handle(), CSIDL_DESKTOP, nullptr, SHGFP_TYPE_CURRENT, buffer)) ||
      buffer[0] == 0)
    return ExecutableFolder();
  return IncludeTrailingPathDelimiter(std::wstring_view(buffer, wcsnlen(buffer, MAX_PATH + 1)));
}

std::wstring FindConfiguratorFolder(const std::wstring& root) {
  const auto exists = [](const std::string& path) { return FileExists(Widen(path)); };
  return Widen(FindConfiguratorFolderIn(Narrow(root), exists));
}

std::wstring FindDeviceDrive(std::wstring& label) {
  // Must be declared before the search, since reading the label of an empty drive is what can
  // raise the system's box.
  TNoCriticalErrorBoxes quiet;
  std::string found;
  const std::string root = FindDeviceDriveIn(TWin32Drives(), found);
  if (!root.empty()) label = Widen(found);
  return Widen(root);
}

TProcessSnapshot::TProcessSnapshot() {
  const TFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless dwSize holds the structure's size beforehand.
  entry.dwSize = sizeof(entry);
  const DWORD self = GetCurrentProcessId();
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    // Leaving out the own id keeps a search by name from returning the installer, which EndProcess
    // would then terminate.
    if (entry.th32ProcessID != self) entries_.push_back({entry.th32ProcessID, Narrow(entry.szExeFile)});
    entry.dwSize = sizeof(entry);
  }
}

bool FindProcessByExeName(const std::wstring& exeName, uint32_t& processId, const TProcessSnapshot& running) {
  const std::string name = Narrow(exeName);
  const auto& entries = running.Entries();
  const auto found = std::find_if(entries.begin(), entries.end(), [&name](const TProcessSnapshot::TEntry& entry) {
    return ExeNameMatches(entry.ExeFile, name);
  });
  if (found == entries.end()) return false;
  processId = found->Id;
  return true;
}

void EndProcess(uint32_t processId) {
  const THandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
  // TerminateProcess returns before the process is gone, hence the wait, which needs the
  // SYNCHRONIZE right requested above.
  if (process && TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), kEndedProcessWaitMs);
}
