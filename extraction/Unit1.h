#pragma once
// The progress window: starts the worker, shows its status and progress,
// reports its failure and closes itself when the work has ended.
#include <string>

#include "extraction/CopyFiles.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Forms.h"
#include "platform/win32/Timer.h"

class TForm1 : public TForm {
public:
  TForm1();

  TProgressBar ProgressBar1;
  TTimer Timer1;
  TLabel Label1;
  TTimer Timer2;
  TImage Image1;

  std::wstring UnzipPath;  // set by the caller before ShowModal; ends with '\'
  // What the worker writes; the program's own payload unless a test gives another.
  TPayload Payload = ProgramPayload();

  void FormShow();
  void Timer1Timer();
  void Timer2Timer();

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

extern TForm1* Form1;
