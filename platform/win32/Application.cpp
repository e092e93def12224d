/*
 * Runs the application's hidden window, its message pumping, its cross-thread call queue and its
 * error boxes. Initialize must come first, on the thread that is to be the UI thread, because
 * Queue and RunQueued compare against the thread id it records. Another thread's Queue links a
 * node under the lock and posts a message; the window procedure then calls RunQueued, which drains
 * the list.
 */
#include "Application.h"

#include <commctrl.h>

#include <exception>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"

TApplication Application;

namespace {
const wchar_t kWindowClass[] = L"TApplication";
const UINT kQueueMessage = WM_APP + 1;  // something was queued

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kQueueMessage) return DefWindowProcW(window, message, wParam, lParam);
  Application.RunQueued();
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
  // A message-only window: it is never shown and exists to receive kQueueMessage.
  handle_.reset(CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
  mainThreadId_ = GetCurrentThreadId();
}

std::wstring TApplication::Title() const {
  if (!title_.empty()) return title_;
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
  const std::wstring name = ExtractFileName(std::wstring_view(path, n));
  // Without a dot rfind gives npos, and substr then keeps the whole name.
  return name.substr(0, name.rfind(L'.'));
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::Queue(std::function<void()> method) {
  if (GetCurrentThreadId() == mainThreadId_) {
    method();
    return;
  }
  auto* queued = new TQueued{std::move(method), nullptr};
  bool wake;
  {
    const TLocked locked(queueLock_);
    wake = !firstQueued_;  // otherwise a wake-up is on its way
    (wake ? firstQueued_ : lastQueued_->next) = queued;
    lastQueued_ = queued;
  }
  if (wake && !PostMessageW(handle_.get(), kQueueMessage, 0, 0))
    throw Exception("Queue: the UI thread does not take messages");
}

void TApplication::RunQueued() {
  if (GetCurrentThreadId() != mainThreadId_) return;
  // One at a time: a queued method that takes messages may run the ones
  // after it, and the order must hold however deep that goes.
  for (;;) {
    TQueued* queued;
    {
      const TLocked locked(queueLock_);
      if (!(queued = firstQueued_)) return;
      // Unlinked before it runs, so a nested RunQueued starts at the next node. The lock ends with
      // this block, so other threads can queue while the method runs.
      firstQueued_ = queued->next;
    }
    const std::unique_ptr<TQueued> owned(queued);
    try {
      queued->method();
    } catch (...) {  // nobody waits for it
      ReportEscapedError();
    }
  }
}

int ShowMessageBox(const std::wstring& text, UINT style) {
  return MessageBoxW(nullptr, text.c_str(), Application.Title().c_str(), style);
}

void ShowException() {
  std::wstring message = L"Unknown exception";
  try {
    // Rethrows the error being handled to learn its type, which works only while a catch is
    // active.
    throw;
  } catch (const std::exception& error) {
    message = Widen(error.what());
  } catch (...) {
  }
  ShowMessageBox(message, MB_OK | MB_ICONERROR);
}

void ReportEscapedError() {
  if (Application.Silent()) ExitProcess(1);
  // The box takes messages while open, so queued methods may run before this returns.
  ShowException();
}
