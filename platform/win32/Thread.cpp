/*
 * Runs a derived object's Execute on a system thread, while a waiting caller keeps handling its
 * messages.
 */
#include "Thread.h"

#include "platform/Exceptions.h"
#include "platform/win32/Application.h"
#include "platform/win32/SystemError.h"

// Suspended, since Entry calls the virtual Execute, which needs the derived object fully
// constructed.
TThread::TThread() : handle_(CreateThread(nullptr, 0, Entry, this, CREATE_SUSPENDED, nullptr)) {
  if (!handle_) ThrowSystemError<EThread>(GetLastError());
}

void TThread::Resume() { ResumeThread(handle_.get()); }

void TThread::WaitFor() {
  const HANDLE thread = handle_.get();
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
    Application.ProcessMessages();
  }
  // The loop can end with methods still queued, so they are run here.
  Application.RunQueued();
}

void TThread::Queue(std::function<void()> method) { Application.Queue(std::move(method)); }

DWORD WINAPI TThread::Entry(void* self) {
  try {
    static_cast<TThread*>(self)->Execute();
  } catch (...) {
    return 1;
  }
  return 0;
}
