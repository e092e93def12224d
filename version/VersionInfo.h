#pragma once
// A string value of a file's version resource (Win32).
#include <string>

// An empty file name means the running executable. Empty on every failure:
// no such file, no version resource, no translation, no such value. The
// first translation selects "\StringFileInfo\<lang><codepage>\<name>"; the
// value comes back with codes 0 to 32 trimmed from both ends. The version
// library comes from the system folder only.
std::wstring GetVersionInfoValue(const std::wstring& fileName, const std::wstring& valueName);
