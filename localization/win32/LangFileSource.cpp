// The Win32 file source: CreateFileW, so the sharing rules are the platform's.
#include "localization/LangFileSource.h"

#include <windows.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemError.h"
#include "platform/TextUtils.h"

namespace {
TFileHandle OpenForReading(const std::string& fileName, DWORD shareMode) {
  TFileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) ThrowSystemError<EFOpenError>(GetLastError(), fileName);
  return file;
}

// Reads until limit bytes are gathered or the file ends, so a short file gives a short result and
// not an error. A limit of 100000 asks for 65536 bytes, then for at most 34464.
std::vector<uint8_t> ReadUpTo(HANDLE file, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  while (bytes.size() < limit) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
    if (!ReadFile(file, chunk, want, &n, nullptr)) throw EReadError();
    // A successful read of zero bytes is how a synchronous read reports the end of the file.
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}
}  // namespace

bool LangFileExists(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesW(Widen(fileName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Share mode 0 makes the open fail while another handle has the file open for access, and keeps
// others out until file is destroyed. The callback runs once the open has succeeded, before the
// first byte is read.
std::vector<uint8_t> ReadLangFile(const std::string& fileName, const std::function<void()>& opened) {
  const TFileHandle file = OpenForReading(fileName, 0);
  if (opened) opened();
  return ReadUpTo(file.get(), SIZE_MAX);
}

std::vector<uint8_t> ReadLangFileHead(const std::string& fileName, size_t count) {
  return ReadUpTo(OpenForReading(fileName, FILE_SHARE_READ | FILE_SHARE_WRITE).get(), count);
}
