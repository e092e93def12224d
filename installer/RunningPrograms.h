#pragma once
// The running programs of the product that a run ends first (Win32).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The id of the first process in the snapshot (by default one taken now)
// whose executable file name equals exeName (ASCII case ignored); none when
// no process has it. The installer itself may carry such a name.
std::optional<uint32_t> FindProcessByExeName(const std::wstring& exeName,
                                             const TProcessSnapshot& running = TProcessSnapshot());

// Ends the process and waits a few seconds at most until it is gone: until
// then it may still hold its files. Where the right to wait is not granted it
// is ended without the wait. Passes silently when it cannot be opened.
void EndProcess(uint32_t processId);
