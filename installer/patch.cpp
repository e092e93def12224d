// The installer's entry: runs the sequence; an error that escapes it is shown
// in an error box with its message and ends the process with exit code 1.
#include <windows.h>

#include "installer/RunSequence.h"
#include "platform/win32/Application.h"
#include "platform/win32/LibraryLoading.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RestrictLibrarySearch();  // before anything can load a library by name
  try {
    RunSequence();
  } catch (...) {
    ShowException();
  }
  ExitProcess(1);
}
