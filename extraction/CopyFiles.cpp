#include "CopyFiles.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "extraction/Unit1.h"
#include "installer/Global.h"
#include "localization/Localization.h"
#include "platform/TextUtils.h"
#include "platform/win32/Application.h"
#include "platform/win32/FileStream.h"
#include "platform/win32/Files.h"
#include "platform/win32/ResourceStream.h"
#include "platform/win32/WideString.h"

TPayload ProgramPayload() { return {PayloadFiles, TotalPayloadSize, GetModuleHandleW(nullptr)}; }

int32_t CopyPercent(uint64_t written, uint64_t total) {
  return total == 0 ? 0 : static_cast<int32_t>(written * 100 / total);
}

TCopyFiles::TCopyFiles(TForm1& form, const TPayload& payload) : form_(form), payload_(payload) {}

namespace {
void RecordError(int32_t code, const std::wstring& path) {
  CopyErrorFile = path;
  CopyError.store(code);
}
}  // namespace

void TCopyFiles::Execute() {
  CopyError.store(CopyErrorNone);
  uint64_t written = 0;
  for (const TPayloadFile& entry : payload_.Files) {
    const std::wstring path = UnzipPath + entry.FileName;
    try {
      if (!CopyEntry(entry, path, written)) break;
    } catch (const std::exception&) {
      // The status text could not reach the window: the work stops here, and
      // says so rather than passing for a success.
      RecordError(CopyErrorCannotCreate, path);
      break;
    }
  }
  // Release order: whoever sees this 100 also sees CopyError and CopyErrorFile.
  CopyProgress.store(100, std::memory_order_release);
}

bool TCopyFiles::CopyEntry(const TPayloadFile& entry, const std::wstring& path, uint64_t& written) {
  FileProcess = Widen(LangStore->Text(TextIdCopying, 0));
  Synchronize([this] { ShowFileProcess(); });

  bool kept = false;  // an existing file that could not be deleted
  if (!FileExists(path)) ForceDirectories(ExtractFilePath(path));
  else kept = !DeleteFile(path);
  std::optional<TFileStream> file;
  try {
    // A file that could not be deleted is opened as it is, never emptied:
    // the open only tells a file that is there (1) from one that is not (2).
    file.emplace(path, kept ? TFileMode::OpenExisting : TFileMode::Create);
  } catch (const std::exception&) {
    RecordError(CopyErrorCannotCreate, path);
    return false;
  }
  if (kept) {
    RecordError(CopyErrorCannotDelete, path);
    return false;
  }
  try {
    CopyResource(entry, *file, written);
  } catch (const std::exception&) {
    // A missing resource or a full disk: the file is not left behind looking
    // like a payload file, and the failure is reported as one.
    file.reset();
    DeleteFile(path);
    RecordError(CopyErrorCannotCreate, path);
    return false;
  }
  return true;
}

void TCopyFiles::CopyResource(const TPayloadFile& entry, TFileStream& file, uint64_t& written) {
  TResourceStream resource(payload_.Module, entry.ResID, RT_RCDATA);
  do {  // at least once, so an empty resource reports its progress too
    const uint64_t count = std::min(resource.Size() - resource.Position(), kCopyChunkSize);
    file.CopyFrom(resource, count);
    written += count;
    CopyProgress.store(CopyPercent(written, payload_.TotalSize), std::memory_order_release);
    Synchronize([this] { ShowProgress(); });
  } while (resource.Position() < resource.Size());
}

void TCopyFiles::ShowFileProcess() {
  form_.Label1.SetCaption(FileProcess);
  Application.ProcessMessages();
}

void TCopyFiles::ShowProgress() {
  form_.ProgressBar1.SetPosition(CopyProgress.load(std::memory_order_acquire));
  Application.ProcessMessages();
}
