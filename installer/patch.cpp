// The installer's entry: runs the sequence; an error that escapes it is shown
// in an error box with its message (in a silent run, where nobody may be
// there to answer a box, it is not) and ends the process with exit code 1.
#include <windows.h>

#include "installer/RunMode.h"
#include "installer/RunSequence.h"
#include "platform/win32/Application.h"
#include "platform/win32/LibraryLoading.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RestrictLibrarySearch();  // before anything can load a library by name
  try {
    const TRunRequest request = RunRequestFromCommandLine(GetCommandLineW());
    Application.SetSilent(request.Mode == TRunMode::Silent);
    RunSequence(request);
  } catch (...) {
    ReportEscapedError();
  }
  ExitProcess(1);
}
