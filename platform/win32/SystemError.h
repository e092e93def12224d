#pragma once
// Win32 errors as the user reads them: the system's own text for a code, and
// one way to raise an exception that carries it.
#include <windows.h>

#include <string>
#include <utility>

// The system's text for an error code (UTF-8), without the closing line break;
// empty when the system has none.
std::string SystemErrorMessage(DWORD code);

// Raises TError built from args followed by the system's text for code, with
// code left in GetLastError() for whoever catches it: formatting the text may
// change the thread's last error.
template <typename TError, typename... TArgs>
[[noreturn]] void ThrowSystemError(DWORD code, TArgs&&... args) {
  TError error(std::forward<TArgs>(args)..., SystemErrorMessage(code));
  SetLastError(code);
  throw error;
}
