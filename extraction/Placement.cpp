#include "Placement.h"

#include "platform/win32/SystemError.h"

TPlacement::TPlacement()
    : handedOver_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      endedSignal_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  if (!handedOver_ || !endedSignal_) ThrowSystemError<EThread>(GetLastError());
  Resume();
}

TPlacement::~TPlacement() {
  Settle();
  SetEvent(handedOver_.get());  // no file: the thread ends
  WaitFor();
}

void TPlacement::Start(size_t entry, std::unique_ptr<TStagedFile> file) {
  entry_ = entry;
  file_ = std::move(file);
  state_.store(TState::Busy, std::memory_order_relaxed);
  SetEvent(handedOver_.get());
}

bool TPlacement::Settle() {
  if (!file_) return true;
  WaitForSingleObject(endedSignal_.get(), INFINITE);
  file_.reset();
  return state_.load(std::memory_order_relaxed) == TState::Placed;
}

void TPlacement::Execute() {
  for (;;) {
    WaitForSingleObject(handedOver_.get(), INFINITE);
    if (!file_) return;
    TState ended = TState::Failed;  // Settle tells
    try {
      file_->Commit();
      ended = TState::Placed;
    } catch (...) {
    }
    state_.store(ended, std::memory_order_release);
    SetEvent(endedSignal_.get());
  }
}
