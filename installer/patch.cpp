// The installer's entry: runs the sequence; an error that escapes it is shown
// in an error box with its message and ends the process with exit code 1.
#include <windows.h>

#include <exception>

#include "installer/RunSequence.h"
#include "platform/win32/Application.h"
#include "platform/win32/LibraryLoading.h"
#include "platform/win32/WideString.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RestrictLibrarySearch();  // before anything can load a library by name
  try {
    RunSequence();
  } catch (const std::exception& e) {
    ShowMessageBox(Widen(e.what()), MB_OK | MB_ICONERROR);
  }
  ExitProcess(1);
}
