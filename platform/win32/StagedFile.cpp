#include "StagedFile.h"

#include "platform/Exceptions.h"
#include "platform/win32/Files.h"
#include "platform/win32/SystemError.h"
#include "platform/TextUtils.h"

std::wstring TStagedFile::TemporaryName(const std::wstring& fileName) { return fileName + L".patch.tmp"; }

TStagedFile::TStagedFile(std::wstring fileName)
    : fileName_(std::move(fileName)), temporary_(TemporaryName(fileName_)) {
  stream_.emplace(temporary_, TFileMode::Create);
}

TStagedFile::~TStagedFile() {
  if (temporary_.empty()) return;
  stream_.reset();
  RemoveFile(temporary_);
}

void TStagedFile::Commit() {
  if (!FlushFileBuffers(stream_->Handle())) throw EWriteError();
  stream_.reset();
  if (!MoveFileExW(temporary_.c_str(), fileName_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowSystemError<EFCreateError>(GetLastError(), Narrow(fileName_));
  }
  temporary_.clear();
}
