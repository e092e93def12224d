#include "Placement.h"

TPlacement::TPlacement(size_t entry, std::unique_ptr<TStagedFile> file) : entry_(entry), file_(std::move(file)) {
  Resume();
}

TPlacement::~TPlacement() { WaitFor(); }

bool TPlacement::Settle() {
  WaitFor();
  return placed_;
}

void TPlacement::Execute() {
  try {
    file_->Commit();
    placed_ = true;
  } catch (...) {  // placed_ stays false: Settle tells
  }
  ended_.store(true, std::memory_order_release);
}
