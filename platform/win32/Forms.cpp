#include "Forms.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/win32/Controls.h"
#include "platform/win32/SystemFunctions.h"
#include "platform/win32/Timer.h"
#include "platform/win32/WindowClass.h"

namespace {
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;  // no WS_SYSMENU: no icon, no buttons
const DWORD kExStyle = WS_EX_WINDOWEDGE;
const int kModalResultCancel = 2;

RECT WindowRectForClient(int width, int height, int dpi) {
  RECT rect{0, 0, width, height};
  if (!User32Functions().AdjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle);
  return rect;
}
}  // namespace

int WindowDpi(HWND window) {
  if (const UINT dpi = User32Functions().GetDpiForWindow(window)) return static_cast<int>(dpi);
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The window is made at its place for the system DPI (that of no window),
// which is the primary monitor's unless its scale changed since sign-in:
// moving a window after it is made costs a round trip to the display that the
// start waits for.
TForm::TForm(const TFormLayout& layout) : layout_(layout), dpi_(WindowDpi(nullptr)) {
  const wchar_t* windowClass = LinkedWindowClass<TForm>(L"TForm");
  closing_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const RECT place = Placement();
  if (!windowClass || !closing_ ||
      !CreateWindowExW(kExStyle, windowClass, L"", kStyle, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, nullptr, nullptr, GetModuleHandleW(nullptr), this))
    throw Exception("The window cannot be created");
  const int dpi = WindowDpi(Handle());
  if (dpi == dpi_) return;
  dpi_ = dpi;
  SetFrame(Placement());
}

// Centred in the primary monitor's work area, sized for the current DPI.
RECT TForm::Placement() const {
  const RECT frame = WindowRectForClient(Scale(layout_.ClientWidth), Scale(layout_.ClientHeight), dpi_);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  return {left, top, left + width, top + height};
}

void TForm::SetFrame(const RECT& frame) {
  SetWindowPos(Handle(), nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetCaption(const std::wstring& caption) { SetWindowTextW(Handle(), caption.c_str()); }

int TForm::ShowModal() {
  modal_ = true;
  modalResult_ = 0;
  ResetEvent(closing_.get());
  if (OnShow) OnShow();
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  // Close may run inside a message pump nested in a handler (a call the
  // worker queued that pumps), which takes the messages this loop would wait
  // for: the loop therefore waits on Close's event as well as on the queue.
  const HANDLE closing = closing_.get();
  for (;;) {
    TakeMessages();
    if (modalResult_ != 0) break;
    KeepShown();
    MsgWaitForMultipleObjectsEx(1, &closing, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  ShowWindow(Handle(), SW_HIDE);
  modal_ = false;
  return modalResult_;
}

void TForm::TakeMessages() {
  MSG msg;
  while (modalResult_ == 0 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A quit message does not end a modal window: its owner closes it when its
    // work is done. Nor is it passed on: the next message box would end at
    // once on it.
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Windows may apply the launcher's show state (hidden, as scripts start
// programs) to a program's first ShowWindow, and another program may hide the
// window. Hidden, a modal window looks like a program that hangs, and one that
// waits to be showing before it starts its work never starts it.
void TForm::KeepShown() {
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNORMAL);
}

void TForm::Close() {
  if (modal_) {
    modalResult_ = kModalResultCancel;
    SetEvent(closing_.get());
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::ChangeDpi(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetFrame(suggested);
  for (TControl* control : controls_) control->ApplyDpi();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      const auto timer = std::find_if(timers_.begin(), timers_.end(),
                                      [wParam](const TTimer* t) { return t->Id() == wParam; });
      if (timer != timers_.end()) (*timer)->Tick();
      return 0;
    }
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    default:
      return DefWindowProcW(Handle(), message, wParam, lParam);
  }
}
