#include "Application.h"

#include <commctrl.h>

TApplication Application;

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int ShowMessageBox(const std::wstring& text, UINT style) {
  return MessageBoxW(nullptr, text.c_str(), Application.Title().c_str(), style);
}
