#pragma once
// What the loaders need from the file system. The host and Win32 each supply
// one implementation; on Win32 the exclusive open is CreateFileW with share
// mode 0, so other attempts to open the file fail while a load holds it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An existing file (not a folder).
bool LangFileExists(const std::string& fileName);

// The whole content of an existing file opened for reading with no sharing.
// opened runs once the file is open, before anything is read. Raises
// EFOpenError when it cannot be opened, EReadError when a read fails.
std::vector<uint8_t> ReadLangFile(const std::string& fileName, const std::function<void()>& opened);

// Up to count first bytes, the file opened letting others read and write it.
// Raises EFOpenError when it cannot be opened.
std::vector<uint8_t> ReadLangFileHead(const std::string& fileName, size_t count);
