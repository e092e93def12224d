#include "Application.h"

#include <commctrl.h>

#include <exception>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"
#include "platform/win32/WideString.h"

TApplication Application;

namespace {
const wchar_t kWindowClass[] = L"TApplication";
const UINT kSynchronizeMessage = WM_APP + 1;

// What a waiting thread hands to the UI thread, and what comes back.
struct TSyncCall {
  const std::function<void()>* method;
  std::exception_ptr raised;
  bool ran = false;
};

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kSynchronizeMessage) return DefWindowProcW(window, message, wParam, lParam);
  auto* call = reinterpret_cast<TSyncCall*>(lParam);
  try {
    (*call->method)();
  } catch (...) {  // handed back to the waiting thread, never into the system
    call->raised = std::current_exception();
  }
  call->ran = true;
  return 0;
}
}  // namespace

void TApplication::Initialize() {
  if (handle_) return;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ApplicationWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);
  handle_.reset(CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
  mainThreadId_ = GetCurrentThreadId();
}

std::wstring TApplication::Title() const {
  if (!title_.empty()) return title_;
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
  const std::wstring name = ExtractFileName(std::wstring_view(path, n));
  return name.substr(0, name.rfind(L'.'));
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::Synchronize(const std::function<void()>& method) {
  if (GetCurrentThreadId() == mainThreadId_) {
    method();
    return;
  }
  // A sent message is taken by every message loop of the UI thread, and
  // SendMessageW returns only after the window procedure has run.
  TSyncCall call{&method, nullptr};
  SendMessageW(handle_.get(), kSynchronizeMessage, 0, reinterpret_cast<LPARAM>(&call));
  if (!call.ran) throw Exception("Synchronize: the UI thread does not take messages");
  if (call.raised) std::rethrow_exception(call.raised);
}

int ShowMessageBox(const std::wstring& text, UINT style) {
  return MessageBoxW(nullptr, text.c_str(), Application.Title().c_str(), style);
}

void ShowException() {
  std::wstring message = L"Unknown exception";
  try {
    throw;
  } catch (const std::exception& error) {
    message = Widen(error.what());
  } catch (...) {
  }
  ShowMessageBox(message, MB_OK | MB_ICONERROR);
}
