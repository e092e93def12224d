#pragma once
// Window classes whose windows belong to a C++ object: the object passes
// itself as the creation parameter, the procedure links it on WM_NCCREATE and
// unlinks it on WM_NCDESTROY, and everything in between goes to
// Owner::WndProc(message, wParam, lParam). Owner::AttachHandle(HWND) and
// Owner::DetachHandle() keep the owner's record of its window.
#include <windows.h>

#include "platform/win32/Application.h"

template <typename Owner>
LRESULT CALLBACK LinkedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    owner->AttachHandle(window);
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    owner->DetachHandle();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // An error is shown as an unhandled one would be (a silent run ends
  // instead), and the window goes on: nothing escapes into the system.
  try {
    return owner->WndProc(message, wParam, lParam);
  } catch (...) {
    ReportEscapedError();
    return 0;
  }
}

// Registers the class once per process, with the button-face background.
template <typename Owner>
const wchar_t* LinkedWindowClass(const wchar_t* name) {
  static const ATOM atom = [name] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = LinkedWindowProc<Owner>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassW(&wc);
  }();
  return atom ? name : nullptr;
}
