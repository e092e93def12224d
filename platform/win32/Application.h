#pragma once
// The application object the run sequence and the progress window share:
// its title is the caption of the window and of every message box.
#include <windows.h>

#include <string>

class TApplication {
public:
  // Registers the common controls the manifest asks for.
  void Initialize();

  const std::wstring& Title() const { return title_; }
  void SetTitle(std::wstring title) { title_ = std::move(title); }

  // Runs every pending message of the calling thread's queue, then returns.
  void ProcessMessages();

private:
  std::wstring title_;
};

extern TApplication Application;

// MessageBoxW with no owner and the application title as caption.
int ShowMessageBox(const std::wstring& text, UINT style);
