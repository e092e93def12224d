#pragma once
// A file opened for reading and writing while others may only read it: what
// the worker writes a payload file through.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32/Handles.h"

enum class TFileMode {
  Create,        // CREATE_ALWAYS: a missing file is created, an existing one emptied
  CreateNew,     // CREATE_NEW: only a missing file is created; nothing that has the name is written
  OpenExisting,  // OPEN_EXISTING: an existing file as it is, nothing emptied
};

class TFileStream {
public:
  // Raises EFCreateError (Create, CreateNew) or EFOpenError (OpenExisting) with the
  // system's reason and code.
  TFileStream(const std::wstring& fileName, TFileMode mode);

  // Raises EWriteError with the system's code when the file takes less than
  // everything (ERROR_DISK_FULL when the write took only a part).
  void WriteBuffer(const void* data, uint64_t count);

  HANDLE Handle() const { return handle_.get(); }

private:
  TFileHandle handle_;
};
