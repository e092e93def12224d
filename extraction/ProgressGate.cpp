#include "ProgressGate.h"

#include <algorithm>
#include <cassert>
#include <utility>

int32_t CopyPercent(uint64_t written, uint64_t total) {
  return total == 0 ? 0 : static_cast<int32_t>(written * 100 / total);
}

TProgressGate::TProgressGate(uint64_t total, std::function<void(int32_t)> show)
    : total_(total), show_(std::move(show)) {}

void TProgressGate::Hold() {
  assert(!held_);  // one entry at a time: the previous one released, or the work stopped
  held_ = true;
}

void TProgressGate::Advance(uint64_t count, bool last) {
  written_ += count;
  // 100 tells the window that the work is done: before the last chunk (only
  // empty files left to write) the bar stops at 99.
  int32_t percent = CopyPercent(written_, total_);
  if (!last) {
    percent = std::min(percent, 99);
    if (percent == passed_) return;
  }
  passed_ = percent;
  if (held_)
    waiting_.push_back(percent);
  else
    show_(percent);
}

void TProgressGate::Release() {
  held_ = false;
  for (const int32_t percent : waiting_) show_(percent);
  waiting_.clear();
}
