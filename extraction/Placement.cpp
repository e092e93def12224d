/*
 * Passes one file at a time between the caller and a single thread: Start fills file_ and signals,
 * Execute commits it and signals back, and Settle takes that signal and empties file_. The two
 * events order all access, so no lock is needed.
 */
#include "Placement.h"

#include <cassert>

#include "platform/win32/SystemError.h"

TPlacement::TPlacement()
    : handedOver_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      endedSignal_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (!handedOver_ || !endedSignal_) ThrowSystemError<EThread>(GetLastError());
  Resume();
}

TPlacement::~TPlacement() {
  // Leaves file_ empty, which Execute takes as the end.
  Settle();
  SetEvent(handedOver_.get());  // no file: the thread ends
  WaitFor();
}

void TPlacement::Start(size_t entry, std::unique_ptr<TStagedFile> file) {
  assert(!file_);  // one file at a time: the thread reads file_ until Settle
  entry_ = entry;
  file_ = std::move(file);
  SetEvent(handedOver_.get());
}

bool TPlacement::Settle() {
  if (!file_) return true;
  WaitForSingleObject(endedSignal_.get(), INFINITE);
  // A failure is told once: the next Settle finds no file and returns true.
  file_.reset();
  return placed_;
}

void TPlacement::Execute() {
  for (;;) {
    WaitForSingleObject(handedOver_.get(), INFINITE);
    if (!file_) return;
    placed_ = false;  // Settle tells
    // A throwing Commit must still reach SetEvent, or Settle would wait forever.
    try {
      file_->Commit();
      placed_ = true;
    } catch (...) {
    }
    SetEvent(endedSignal_.get());
  }
}
