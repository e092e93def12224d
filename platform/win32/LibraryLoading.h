#pragma once
// Library loading that never takes a DLL from the program's own folder or the
// current folder. The program is started from folders that other programs and
// web pages write to (Downloads); a DLL there named like a system library would
// otherwise be loaded, and run with the user's rights, in place of the real one.
#include <windows.h>

#include "platform/win32/Handles.h"

// Limits every later load by name, the system libraries' own loads included,
// to the system folder, and takes the current folder out of the search. Call it
// first, before any window or library use. A system that lacks
// SetDefaultDllDirectories (Windows 7 without its loader update) still starts;
// there only the current folder leaves the search.
void RestrictLibrarySearch();

// The library of that file name from the system folder, never from elsewhere;
// an empty owner when the system folder lacks it.
TModule LoadSystemLibrary(const wchar_t* fileName);

// An exported function as the caller's pointer type; null when the library is
// null or lacks it.
template <typename TFunction>
TFunction LibraryFunction(HMODULE library, const char* name) {
  if (!library) return nullptr;
  // void (*)() is the generic function pointer type: the casts through it are
  // what GetProcAddress's callers are meant to do.
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A function of a library of the system folder, which is loaded by this call
// and kept until the process ends; null when either is missing. The program's
// own look-ups are in one table (SystemFunctions.h).
template <typename TFunction>
TFunction SystemFunction(const wchar_t* fileName, const char* name) {
  return LibraryFunction<TFunction>(LoadSystemLibrary(fileName).release(), name);
}
