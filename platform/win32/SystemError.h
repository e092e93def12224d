#pragma once
// Win32 errors as the user reads them: the system's own text for a code, and
// one way to raise an exception that carries it.
#include <windows.h>

#include <string>
#include <utility>

// The system's text for an error code (UTF-8), without the closing line break;
// empty when the system has none.
std::string SystemErrorMessage(DWORD code);

// Raises error carrying code, for whoever catches it to read from Code().
template <typename TError>
[[noreturn]] void ThrowWithCode(DWORD code, TError error) {
  error.SetCode(code);
  throw error;
}

// Raises TError built from args followed by the system's text for code, and
// carrying code.
template <typename TError, typename... TArgs>
[[noreturn]] void ThrowSystemError(DWORD code, TArgs&&... args) {
  ThrowWithCode(code, TError(std::forward<TArgs>(args)..., SystemErrorMessage(code)));
}
