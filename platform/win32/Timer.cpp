#include "Timer.h"

#include <algorithm>

#include "platform/win32/Forms.h"

TTimer::TTimer(TForm& owner, UINT interval) : owner_(owner), interval_(interval) { owner_.timers_.push_back(this); }

TTimer::~TTimer() {
  SetEnabled(false);
  std::erase(owner_.timers_, this);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // KillTimer also drops a tick already queued, so none arrives once disabled.
  if (enabled) SetTimer(owner_.Handle(), Id(), interval_, nullptr);
  else KillTimer(owner_.Handle(), Id());
}

void TTimer::Tick() {
  if (enabled_ && OnTimer) OnTimer();
}
