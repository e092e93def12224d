#pragma once
// A timer of a form: ticks arrive as the form's messages, on the UI thread,
// every Interval milliseconds while it is enabled.
#include <windows.h>

#include <functional>

class TForm;

class TTimer {
public:
  TTimer(TForm& owner, UINT interval);  // disabled
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  std::function<void()> OnTimer;

private:
  friend class TForm;
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
  void Tick();

  TForm& owner_;
  UINT interval_;
  bool enabled_ = false;
};
