#pragma once
// A thread object: created suspended, started by Resume, running Execute
// once. Nobody has to wait for it; its handle is closed with the object.
#include <windows.h>

#include <functional>

#include "platform/Exceptions.h"
#include "platform/win32/Handles.h"

// "Thread creation error: " and the system's reason.
class EThread : public Exception {
public:
  explicit EThread(std::string_view reason) : Exception("Thread creation error: " + std::string(reason)) {}
};

class TThread {
public:
  TThread();  // raises EThread when the system cannot make the thread
  virtual ~TThread() = default;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  void Resume();
  // Returns once the thread has ended, taking the caller's messages meanwhile;
  // on the UI thread, also once what the thread queued has run.
  void WaitFor();
  HANDLE Handle() const { return handle_.get(); }

protected:
  // The thread's work. What it raises ends the thread quietly: nothing escapes
  // a thread entry.
  virtual void Execute() = 0;
  // Hands method to the UI thread without waiting for it to run: a worker is
  // never held up by the window's repaint. Methods run in the order queued.
  static void Queue(std::function<void()> method);

private:
  static DWORD WINAPI Entry(void* self);
  THandle handle_;
};
