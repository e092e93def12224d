#include "StagedFile.h"

#include "platform/Exceptions.h"
#include "platform/win32/Files.h"
#include "platform/win32/SystemError.h"
#include "platform/TextUtils.h"

std::wstring TStagedFile::TemporaryName(const std::wstring& fileName) { return fileName + L".patch.tmp"; }

TStagedFile::TStagedFile(std::wstring fileName)
    : fileName_(std::move(fileName)), temporary_(TemporaryName(fileName_)) {
  // Whatever has the name (a leftover of an earlier run, or a link planted to
  // a file elsewhere) is removed rather than written into: removing a link
  // leaves what it points to alone. The file is then created new, so a name
  // that is still or again taken fails instead of being written through.
  RemoveFile(temporary_);
  stream_.emplace(temporary_, TFileMode::CreateNew);
}

TStagedFile::~TStagedFile() {
  if (temporary_.empty()) return;
  stream_.reset();
  RemoveFile(temporary_);
}

void TStagedFile::Commit() {
  if (!FlushFileBuffers(stream_->Handle())) ThrowWithCode(GetLastError(), EWriteError());
  stream_.reset();
  if (!MoveFileExW(LongPath(temporary_).c_str(), LongPath(fileName_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowSystemError<EFCreateError>(GetLastError(), Narrow(fileName_));
  }
  temporary_.clear();
}
