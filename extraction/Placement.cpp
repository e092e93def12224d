#include "Placement.h"

TPlacement::TPlacement(size_t entry, std::unique_ptr<TStagedFile> file) : entry_(entry), file_(std::move(file)) {
  Resume();
}

TPlacement::~TPlacement() { WaitFor(); }

bool TPlacement::Ended() const { return WaitForSingleObject(Handle(), 0) == WAIT_OBJECT_0; }

bool TPlacement::Settle() {
  WaitFor();
  return placed_;
}

void TPlacement::Execute() {
  file_->Commit();  // what it raises ends the thread with placed_ false
  placed_ = true;
}
