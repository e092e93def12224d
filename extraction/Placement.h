#pragma once
// Complete payload files put in place (each flushed, then moved onto its
// name) one at a time on a thread of their own, while the worker writes the
// next. One thread serves every file: under Wine, starting and ending a
// thread costs more than flushing a small file.
#include <windows.h>

#include <cstddef>
#include <memory>

#include "platform/win32/Handles.h"
#include "platform/win32/StagedFile.h"
#include "platform/win32/Thread.h"

class TPlacement final : public TThread {
public:
  // Starts the thread, holding no file. Raises EThread.
  TPlacement();
  // Settles the file it holds, then ends the thread and waits for it.
  ~TPlacement() override;

  // The payload entry of the file it holds.
  size_t Entry() const { return entry_; }
  // Takes the complete file of the payload entry at entry and starts putting
  // it in place. Only while it holds none.
  void Start(size_t entry, std::unique_ptr<TStagedFile> file);
  // Waits until the file it holds has ended; whether it is under its name
  // (true when it holds none). Lets the file go: its temporary file is
  // removed unless it was moved.
  bool Settle();

protected:
  void Execute() override;

private:
  THandle handedOver_;   // auto-reset: file_ to put in place, or none: the end
  THandle endedSignal_;  // auto-reset: the file handed over has ended
  size_t entry_ = 0;
  std::unique_ptr<TStagedFile> file_;
  // Whether the last file handed over got under its name; written by the
  // thread before it signals endedSignal_, read by Settle after that signal.
  bool placed_ = true;
};
