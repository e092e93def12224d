#pragma once
// The progress window: starts the worker, shows its status and progress,
// reports its failure and closes itself when the work has ended.
#include <memory>
#include <string>

#include "extraction/CopyFiles.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Forms.h"
#include "platform/win32/Timer.h"

class TForm1 : public TForm {
public:
  // payload: what the worker writes, the program's own unless a test gives another.
  explicit TForm1(TPayload payload = ProgramPayload());
  // Waits for the worker it started, if any, to end.
  ~TForm1() override;

  TProgressBar ProgressBar1;
  TTimer Timer1;
  TLabel Label1;
  TTimer Timer2;
  TImage Image1;

  std::wstring UnzipPath;  // set by the caller before ShowModal; ends with '\'

  void FormShow();
  void Timer1Timer();
  void Timer2Timer();

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  const TPayload payload_;
  std::unique_ptr<TCopyFiles> worker_;  // reports to this window, so goes first
};

extern TForm1* Form1;
