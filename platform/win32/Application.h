#pragma once
// The application object the run sequence and the progress window share:
// its title is the caption of the window and of every message box.
#include <windows.h>

#include <functional>
#include <string>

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

  // Runs every pending message of the calling thread's queue, then returns.
  void ProcessMessages();

  // Runs method on the UI thread and returns once it has run, rethrowing
  // what it raised; called on the UI thread it runs at once. The UI thread
  // runs it wherever it takes messages (its modal loop, a message box, a
  // ProcessMessages), so a waiting caller is never stuck behind a loop that
  // does not know it. Raises Exception when the UI thread is gone.
  void Synchronize(const std::function<void()>& method);

  HWND Handle() const { return handle_.get(); }

private:
  std::wstring title_;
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
