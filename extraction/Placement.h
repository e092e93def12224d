#pragma once
// A complete payload file being put in place (flushed, then moved onto its
// name) on a thread of its own, while the worker writes the next one.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>

#include "platform/win32/StagedFile.h"
#include "platform/win32/Thread.h"

class TPlacement final : public TThread {
public:
  // Takes the file of the payload entry at entry and starts putting it in
  // place at once. Raises as TThread does; the file is then removed.
  TPlacement(size_t entry, std::unique_ptr<TStagedFile> file);
  // Waits for the thread first: it works on the file this object owns.
  ~TPlacement() override;

  size_t Entry() const { return entry_; }
  // Whether the file is in place or has failed to get there, without waiting
  // and without a call into the system: under Wine even a wait that does not
  // block queues behind the flush this thread is making.
  bool Ended() const { return ended_.load(std::memory_order_acquire); }
  // Waits until it has ended; whether the file is under its name. Its
  // temporary file is removed when the object goes unless it was moved.
  bool Settle();

protected:
  void Execute() override;

private:
  size_t entry_;
  std::unique_ptr<TStagedFile> file_;
  bool placed_ = false;  // written by the thread, read once it has ended
  std::atomic<bool> ended_{false};
};
