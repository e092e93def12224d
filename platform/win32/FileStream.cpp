/*
 * Opens a file under its long path and writes whole buffers to it. A failed open or write leaves
 * as an exception built from the system's error code, so a constructed stream has an open handle.
 */
#include "FileStream.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/win32/Files.h"
#include "platform/win32/SystemError.h"
#include "platform/TextUtils.h"

namespace {
DWORD Disposition(TFileMode mode) {
  switch (mode) {
    case TFileMode::Create: return CREATE_ALWAYS;
    case TFileMode::CreateNew: return CREATE_NEW;
    case TFileMode::OpenExisting: break;
  }
  return OPEN_EXISTING;
}
}  // namespace

TFileStream::TFileStream(const std::wstring& fileName, TFileMode mode)
    : handle_(CreateFileW(LongPath(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          Disposition(mode), FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (handle_) return;
  // Read before anything else, since a later system call may replace the thread's last error.
  const DWORD error = GetLastError();
  if (mode == TFileMode::OpenExisting) ThrowSystemError<EFOpenError>(error, Narrow(fileName));
  ThrowSystemError<EFCreateError>(error, Narrow(fileName));
}

void TFileStream::WriteBuffer(const void* data, uint64_t count) {
  auto* next = static_cast<const char*>(data);
  while (count > 0) {
    // WriteFile counts in a DWORD, so a 64-bit count goes in pieces of at most 1 GiB: 2.5 GiB
    // takes three writes.
    const DWORD piece = static_cast<DWORD>(std::min<uint64_t>(count, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle_.get(), next, piece, &written, nullptr)) ThrowWithCode(GetLastError(), EWriteError());
    if (written != piece) ThrowWithCode(ERROR_DISK_FULL, EWriteError());  // took only a part
    next += piece;
    count -= piece;
  }
}
