#pragma once
// File and folder helpers of the run-time library, over the wide Win32 calls.
// Each reports failure by its result; the reason stays in GetLastError().
#include <windows.h>

#include <string>

// The running executable's full path, whatever its length; empty when the
// platform cannot tell.
std::wstring ExecutableFileName();

// The path as the file calls take it at any length: made full first
// (GetFullPathNameW resolves the current folder, "." and "..", which the
// extended-length form would take for names), then in that form. Every file
// call here and in the files written whole goes through it; what the user
// reads keeps the path as given. Unchanged when it cannot be made full.
std::wstring LongPath(const std::wstring& path);

// An existing file, a link to one followed; false for a folder or nothing.
bool FileExists(const std::wstring& fileName);
bool DirectoryExists(const std::wstring& directory);
// Deletes the file; named apart from windows.h's DeleteFile macro.
bool RemoveFile(const std::wstring& fileName);
// True only when the system answers that nothing has the name. A file that a
// delete merely marked (another program holds it open with delete sharing)
// still has it until that program closes it.
bool NameIsFree(const std::wstring& path);

// Creates the folder and every missing folder above it, up to a drive, a share
// or the start of a relative path; true when it exists afterwards. A trailing
// '\' is allowed.
bool ForceDirectories(const std::wstring& directory);
