#include "CopyFiles.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "extraction/Unit1.h"
#include "installer/Global.h"
#include "installer/PayloadDigest.h"
#include "localization/Localization.h"
#include "platform/TextUtils.h"
#include "platform/win32/Application.h"
#include "platform/win32/FileStream.h"
#include "platform/win32/Files.h"
#include "platform/win32/ResourceStream.h"
#include "platform/win32/StagedFile.h"

TPayload ProgramPayload() { return {PayloadFiles, TotalPayloadSize, GetModuleHandleW(nullptr), PayloadDigests}; }

int32_t CopyPercent(uint64_t written, uint64_t total) {
  return total == 0 ? 0 : static_cast<int32_t>(written * 100 / total);
}

std::wstring PayloadPath(const TPayload& payload, const std::wstring& unzipPath, size_t index) {
  return index < payload.Files.size() ? unzipPath + payload.Files[index].FileName : unzipPath;
}

bool ResourceIntact(const TPayload& payload, size_t index) {
  if (index >= payload.Digests.size()) return false;
  TResourceStream resource(payload.Module, payload.Files[index].ResID, RT_RCDATA);
  return PayloadDigest(resource.Read(resource.Size())) == payload.Digests[index];
}

void RecordCopyError(int32_t code, const std::wstring& path) {
  CopyErrorFile = path;
  CopyError.store(code);
}

TCopyFiles::TCopyFiles(TForm1& form, const TPayload& payload) : form_(form), payload_(payload) {}

namespace {
// Makes the file's name free, its folder already made: the old file deleted.
// 0 when the name is free, else the outcome code that stops the work.
int32_t ClearName(const std::wstring& path) {
  if (!FileExists(path)) return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotCreate;  // e.g. a folder of that name
  // A delete can succeed and leave the file (held with delete sharing) until
  // its holder closes it, taking with it whatever is written there meanwhile.
  if (RemoveFile(path)) return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotDelete;
  try {
    // A file that could not be deleted is opened as it is, never emptied:
    // the open only tells a file that is there (1) from one that is not (2).
    const TFileStream kept(path, TFileMode::OpenExisting);
    return CopyErrorCannotDelete;
  } catch (...) {
    return CopyErrorCannotCreate;
  }
}
}  // namespace

TCopyFiles::~TCopyFiles() = default;

void TCopyFiles::Execute() {
  CopyError.store(CopyErrorNone);
  uint64_t written = 0;
  size_t reached = 0;
  try {
    for (; reached < payload_.Files.size(); ++reached)
      if (!CopyEntry(reached, written)) break;
  } catch (...) {
    // Whatever fails (the file's creation, its resource, a full disk, the
    // status text that cannot reach the window) stops the work as a file that
    // could not be written, and says so rather than passing for a success.
    Stop(CopyErrorCannotCreate, PayloadPath(payload_, UnzipPath, reached));
  }
  // Release order: whoever sees this 100 also sees CopyError and CopyErrorFile.
  CopyProgress.store(100, std::memory_order_release);
}

bool TCopyFiles::SettlePending() {
  if (!pending_) return true;
  const bool succeeded = pending_->Outcome();
  pending_.reset();
  pendingFile_.reset();  // removes the temporary file unless it was moved
  if (!succeeded) RecordCopyError(CopyErrorCannotCreate, PayloadPath(payload_, UnzipPath, pendingIndex_));
  return succeeded;
}

bool TCopyFiles::Stop(int32_t code, const std::wstring& path) {
  // An earlier file that could not be put in place is the first failure.
  if (SettlePending()) RecordCopyError(code, path);
  return false;
}

bool TCopyFiles::CopyEntry(size_t index, uint64_t& written) {
  const std::wstring path = UnzipPath + payload_.Files[index].FileName;
  Queue([this] { ShowFileProcess(); });
  // A damaged resource stops the work before the old file is touched: the
  // user keeps a working old file instead of getting a damaged new one.
  if (!ResourceIntact(payload_, index)) return Stop(CopyErrorCannotCreate, path);
  // The new file is written under its temporary name while the previous one
  // is still being put in place; its old file goes, and the bar moves, only
  // once that has succeeded, so that a failure there leaves this entry as it
  // was and the bar where it would have stopped.
  ForceDirectories(ExtractFilePath(path));
  auto file = std::make_unique<TStagedFile>(path);  // removes what it wrote unless the copy completes
  cleared_ = false;
  TResourceStream resource(payload_.Module, payload_.Files[index].ResID, RT_RCDATA);
  do {  // at least once, so an empty resource reports its progress too
    const uint64_t count = std::min(resource.Size() - resource.Position(), kCopyChunkSize);
    file->CopyFrom(resource, count);
    written += count;
    const bool lastChunk = resource.Position() == resource.Size();
    if (!cleared_ && (lastChunk || !pending_ || pending_->Ended()) && !Clear(path)) return false;
    if (lastChunk) PutInPlace(index, std::move(file));
    ShowPercent(CopyPercent(written, payload_.TotalSize), lastChunk && index + 1 == payload_.Files.size());
  } while (resource.Position() < resource.Size());
  return true;
}

bool TCopyFiles::Clear(const std::wstring& path) {
  if (!SettlePending()) return false;
  if (const int32_t refused = ClearName(path)) {
    RecordCopyError(refused, path);
    return false;
  }
  cleared_ = true;
  for (const int32_t percent : held_) HandOver(percent);
  held_.clear();
  return true;
}

void TCopyFiles::PutInPlace(size_t index, std::unique_ptr<TStagedFile> file) {
  // The window may close on the last chunk's 100: the last file is in place first.
  if (index + 1 == payload_.Files.size()) return file->Commit();
  pendingFile_ = std::move(file);
  pendingIndex_ = index;
  pending_ = std::make_unique<TJobThread>([file = pendingFile_.get()] {
    file->Commit();
    return true;
  });
}

void TCopyFiles::ShowPercent(int32_t percent, bool last) {
  // The bar gets only what it would show differently, and the payload's last
  // chunk; while the entry's name is not yet cleared, it waits.
  if (percent == shownPercent_ && !last) return;
  shownPercent_ = percent;
  if (cleared_)
    HandOver(percent);
  else
    held_.push_back(percent);
}

void TCopyFiles::HandOver(int32_t percent) {
  // Queued before CopyProgress tells the window the work is done, so that
  // the window shows it before it closes.
  Queue([this, percent] { ShowProgress(percent); });
  CopyProgress.store(percent, std::memory_order_release);
}

void TCopyFiles::ShowFileProcess() {
  // The store does not change once the worker runs: read here as well as anywhere.
  form_.Label1.SetCaption(Widen(LangStore->Text(TextIdCopying, 0)));
  Application.ProcessMessages();
}

void TCopyFiles::ShowProgress(int32_t position) {
  form_.ProgressBar1.SetPosition(position);
  Application.ProcessMessages();
}
