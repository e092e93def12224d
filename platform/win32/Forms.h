#pragma once
// A top-level window shown modally, with child controls and timers that it
// owns. Positions and sizes are given at 96 DPI and scaled to the DPI of the
// window's monitor, again whenever that changes.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"

class TControl;
class TTimer;

struct TFormLayout {
  int ClientWidth;  // at 96 DPI
  int ClientHeight;
  const wchar_t* FontName;
  int FontHeight;  // at 96 DPI; negative: the height of the characters
};

class TForm {
public:
  // Creates the window hidden: a single fixed border and a caption without
  // system menu or buttons, centred on the primary monitor.
  explicit TForm(const TFormLayout& layout);
  virtual ~TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return handle_.get(); }
  const TFormLayout& Layout() const { return layout_; }
  int Dpi() const { return dpi_; }
  int Scale(int pixels96) const { return MulDiv(pixels96, dpi_, 96); }

  void SetCaption(const std::wstring& caption);
  bool Showing() const { return IsWindowVisible(Handle()) != 0; }

  // Runs OnShow, shows the window and takes messages until Close is called;
  // then hides the window and returns the modal result (2, cancel). The
  // window stays shown meanwhile, and a quit message does not end it.
  int ShowModal();
  // Ends ShowModal once the current message is handled, from wherever it is
  // called on the UI thread (a nested message pump included); hides a window
  // that is not modal.
  void Close();

  std::function<void()> OnShow;

  // Window plumbing (WindowClass.h).
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  void AttachHandle(HWND window) { handle_.reset(window); }
  void DetachHandle() { handle_.release(); }

private:
  friend class TControl;
  friend class TTimer;
  RECT Placement() const;
  void SetFrame(const RECT& frame);
  void ChangeDpi(int dpi, const RECT& suggested);
  void TakeMessages();
  void KeepShown();

  TFormLayout layout_;
  TWindow handle_;
  THandle closing_;  // set by Close, so the modal loop wakes however Close was reached
  int dpi_;
  int modalResult_ = 0;
  bool modal_ = false;
  std::vector<TControl*> controls_;
  std::vector<TTimer*> timers_;
};

// The DPI a window is shown at: its monitor's, or the system's before Windows 10.
int WindowDpi(HWND window);
