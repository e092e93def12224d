#include "CopyFiles.h"

#include <algorithm>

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
#include "platform/win32/WideString.h"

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
// Makes the file's name free: its folders made when there is no such file,
// else the old file deleted. 0 when the name is free, else the outcome code
// that stops the work.
int32_t ClearName(const std::wstring& path) {
  if (!FileExists(path)) {
    ForceDirectories(ExtractFilePath(path));
    return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotCreate;  // e.g. a folder of that name
  }
  // A delete can succeed and leave the file (held with delete sharing) until
  // its holder closes it, taking with it whatever is written there meanwhile.
  if (DeleteFile(path)) return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotDelete;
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
    RecordCopyError(CopyErrorCannotCreate, PayloadPath(payload_, UnzipPath, reached));
  }
  // Release order: whoever sees this 100 also sees CopyError and CopyErrorFile.
  CopyProgress.store(100, std::memory_order_release);
}

bool TCopyFiles::CopyEntry(size_t index, uint64_t& written) {
  const TPayloadFile& entry = payload_.Files[index];
  const std::wstring path = UnzipPath + entry.FileName;
  Queue([this] { ShowFileProcess(); });
  // A damaged resource stops the work before the old file is touched: the
  // user keeps a working old file instead of getting a damaged new one.
  if (const int32_t refused = ResourceIntact(payload_, index) ? ClearName(path) : CopyErrorCannotCreate) {
    RecordCopyError(refused, path);
    return false;
  }
  TStagedFile file(path);  // removes what it wrote unless the copy completes
  CopyResource(entry, file, written);
  return true;
}

void TCopyFiles::CopyResource(const TPayloadFile& entry, TStagedFile& file, uint64_t& written) {
  TResourceStream resource(payload_.Module, entry.ResID, RT_RCDATA);
  do {  // at least once, so an empty resource reports its progress too
    const uint64_t count = std::min(resource.Size() - resource.Position(), kCopyChunkSize);
    file.CopyFrom(resource, count);
    // The window may close on the last chunk's 100: the file is in place first.
    if (resource.Position() == resource.Size()) file.Commit();
    written += count;
    const int32_t percent = CopyPercent(written, payload_.TotalSize);
    // The bar gets only what it would show differently, and the payload's
    // last chunk; queued before CopyProgress tells the window the work is
    // done, so the window shows it before it closes.
    const bool last = &entry == &payload_.Files.back() && resource.Position() == resource.Size();
    if (percent != shownPercent_ || last) {
      shownPercent_ = percent;
      Queue([this, percent] { ShowProgress(percent); });
    }
    CopyProgress.store(percent, std::memory_order_release);
  } while (resource.Position() < resource.Size());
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
