#pragma once
// A file written under a temporary name beside its final one and moved onto
// the final name only once its last byte is on disk: a run that is killed or
// loses power leaves the old file, nothing, or the whole new file under the
// final name, never a part of it.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/win32/FileStream.h"

class TStagedFile {
public:
  // Creates the temporary file anew, removing what had its name first (a
  // leftover of an earlier run that ended half-way); never writes into an
  // existing file. Raises EFCreateError.
  explicit TStagedFile(std::wstring fileName);
  // Removes the temporary file unless Commit has moved it.
  ~TStagedFile();
  TStagedFile(const TStagedFile&) = delete;
  TStagedFile& operator=(const TStagedFile&) = delete;

  // Raises EWriteError when the file takes less than everything (a full disk).
  void Write(std::span<const std::byte> bytes) { stream_->WriteBuffer(bytes.data(), bytes.size()); }
  // Flushes and closes the file and moves it onto its final name, replacing
  // what has it; raises EWriteError or EFCreateError, each with the system's code.
  void Commit();

  // The temporary name of fileName: recognisably ours, the same on every run.
  static std::wstring TemporaryName(const std::wstring& fileName);

private:
  std::wstring fileName_;
  std::wstring temporary_;
  std::optional<TFileStream> stream_;
};
