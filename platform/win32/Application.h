#pragma once
// The application object the run sequence and the progress window share:
// its title is the caption of the window and of every message box.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/CriticalSection.h"
#include "platform/win32/Handles.h"

class TApplication {
public:
  // Registers the common controls the manifest asks for and makes the hidden
  // window through which other threads reach this one: the calling thread
  // becomes the UI thread. Later calls do nothing.
  void Initialize();

  // The title set, or while none is the executable's name without its
  // extension, so that no box goes without a caption.
  std::wstring Title() const;
  void SetTitle(std::wstring title) { title_ = std::move(title); }

  // A silent run shows no box of any kind: nobody may be there to answer it,
  // and the exit code is the report.
  bool Silent() const { return silent_; }
  void SetSilent(bool silent) { silent_ = silent; }

  // Runs every pending message of the calling thread's queue, then returns.
  void ProcessMessages();

  // Hands method to the UI thread and returns at once: the UI thread runs
  // what was queued in the order it was queued, wherever it takes messages
  // (its modal loop, a message box, a ProcessMessages), so that no loop that
  // does not know it holds it up; what it raises there goes to
  // ReportEscapedError. Called on the UI thread it runs at once. Raises
  // Exception when the UI thread cannot be reached.
  void Queue(std::function<void()> method);
  // On the UI thread: runs what other threads have queued and not yet run;
  // on any other thread does nothing.
  void RunQueued();

  HWND Handle() const { return handle_.get(); }

private:
  std::wstring title_;
  bool silent_ = false;
  TCriticalSection queueLock_;
  // What was queued and has not started, oldest first; guarded by queueLock_.
  struct TQueued {
    std::function<void()> method;
    TQueued* next;
  };
  TQueued* firstQueued_ = nullptr;
  TQueued* lastQueued_ = nullptr;
  TWindow handle_;
  DWORD mainThreadId_ = 0;
};

extern TApplication Application;

// MessageBoxW with no owner and the application title as caption.
int ShowMessageBox(const std::wstring& text, UINT style);

// Shows the error being handled in an error box, as an unhandled error is
// shown: the message of a standard exception, a fixed text for anything else.
// Call it inside a catch.
void ShowException();

// What becomes of an error that escapes to where nobody handles it (the run,
// a queued call, a window handler), inside a catch: shown as ShowException
// shows it, or in a silent run the process ends at once with exit code 1.
void ReportEscapedError();
