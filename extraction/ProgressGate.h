#pragma once
// Which bar positions the extraction worker hands to the window, and when.
// Portable: the worker's Win32 code feeds it bytes, it answers with positions.
#include <cstdint>
#include <functional>
#include <vector>

// The percentage of total that written is, rounded down, in 64 bits: exact
// for every payload a module can carry. An empty payload counts as 0 until
// the worker's final 100.
int32_t CopyPercent(uint64_t written, uint64_t total);

// A position goes out only when the bar would show it differently from the
// last one that went out, or when it is the payload's last (the window closes
// on it and must show it first); only the last can be 100. While the entry being written still has its
// old file (its name not yet cleared), positions wait: a failure at that
// name then leaves the bar where it stood before the entry.
class TProgressGate {
public:
  // show receives each position let through, in order.
  TProgressGate(uint64_t total, std::function<void(int32_t)> show);

  // A new entry begins: what follows waits until Release. Only once the
  // previous entry was released.
  void Hold();
  // count more bytes are written; last: the payload's last chunk.
  void Advance(uint64_t count, bool last);
  // The entry's name is cleared: what waited goes out, and later positions
  // go out at once.
  void Release();

private:
  uint64_t total_;
  std::function<void(int32_t)> show_;
  uint64_t written_ = 0;
  int32_t passed_ = -1;  // the position last let through, waiting or not; none yet
  bool held_ = false;
  std::vector<int32_t> waiting_;
};
