#pragma once
// The folder, device and process queries of the run sequence (Win32).
#include <cstdint>
#include <string>
#include <vector>

// The current user's desktop folder, ending with '\'. Where the platform
// cannot report it, the folder of the running executable.
std::wstring GetDesktopFolder();

// The sub-folder of a drive root that holds the configurator, or empty.
std::wstring FindConfiguratorFolder(const std::wstring& root);

// The root of the first removable device drive (c to z), or empty; label
// receives the volume label on a match and is untouched otherwise.
std::wstring FindDeviceDrive(std::wstring& label);

// The processes running when it was taken, other than this one. Taking and
// walking a snapshot costs milliseconds (under Wine each step is a round trip
// to the server), so a run that looks for several programs reads one
// snapshot, once, for all of them. Holds no process when the system cannot
// take one.
class TProcessSnapshot {
public:
  struct TEntry {
    uint32_t Id;
    std::string ExeFile;
  };

  TProcessSnapshot();
  const std::vector<TEntry>& Entries() const { return entries_; }

private:
  std::vector<TEntry> entries_;
};

// True when a process in the snapshot (by default one taken now) has an
// executable file name equal to exeName (ASCII case ignored); processId then
// receives the first such process's id and is untouched otherwise. The
// installer itself may carry such a name.
bool FindProcessByExeName(const std::wstring& exeName, uint32_t& processId,
                          const TProcessSnapshot& running = TProcessSnapshot());

// Ends the process and waits a few seconds at most until it is gone: until
// then it may still hold its files. Passes silently when it cannot be opened.
void EndProcess(uint32_t processId);
