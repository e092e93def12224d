#include "CopyFiles.h"

#include <algorithm>
#include <cassert>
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

void RecordCopyError(int32_t code, const std::wstring& path) {
  CopyErrorFile = path;
  CopyError.store(code);
}

namespace {
// How far one entry has got, each step leaving it as a stop would find it.
enum class TEntryStep {
  Staged,       // the new file whole under its temporary name; the old one still there, the bar held
  NameCleared,  // the old file gone, the bar's positions for the entry let out
  HandedOver,   // the new file the placement's to put in place
};

// Where the work may choose to stop: while the entry still has its old file
// and the bar what it showed before the entry, or once its new file is the
// placement's, which settles it either way. Between the two the entry has
// neither: only a failure stops the work there, leaving the entry absent.
// Whatever else stops it (a cancel, a check of the target) does so at one of
// these.
constexpr bool MayStopAt(TEntryStep step) { return step != TEntryStep::NameCleared; }

// Makes the file's name free, its folder already made: the old file deleted.
// CopyErrorNone when the name is free, else the outcome code that stops the work.
int32_t ClearName(const std::wstring& path) {
  if (!FileExists(path)) return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotCreate;  // e.g. a folder of that name
  // A delete can succeed and leave the file (held with delete sharing) until
  // its holder closes it, taking with it whatever is written there meanwhile:
  // the old file is gone, the new one cannot be made.
  if (RemoveFile(path)) return NameIsFree(path) ? CopyErrorNone : CopyErrorCannotCreate;
  try {
    // A file that could not be deleted is opened as it is, never emptied: the
    // open only tells a file that is there (CopyErrorCannotDelete) from one
    // that is not (CopyErrorCannotCreate).
    const TFileStream kept(path, TFileMode::OpenExisting);
    return CopyErrorCannotDelete;
  } catch (...) {
    return CopyErrorCannotCreate;
  }
}
}  // namespace

TCopyFiles::TCopyFiles(TForm1& form, const TPayload& payload)
    : form_(form), payload_(payload), gate_(payload.TotalSize, [this](int32_t percent) { HandOver(percent); }) {}

TCopyFiles::~TCopyFiles() = default;

void TCopyFiles::Execute() {
  CopyError.store(CopyErrorNone);
  if (const std::optional<TCopyFailure> failure = CopyAll())
    RecordCopyError(failure->Code, PayloadPath(payload_, UnzipPath, failure->Entry));
  // Release order: whoever sees this 100 also sees CopyError and CopyErrorFile.
  CopyProgress.store(100, std::memory_order_release);
}

std::optional<TCopyFailure> TCopyFiles::CopyAll() {
  size_t index = 0;
  try {
    for (; index < payload_.Files.size(); ++index)
      if (const std::optional<TCopyFailure> failure = CopyEntry(index)) return failure;
    return std::nullopt;  // the last entry has settled every file
  } catch (...) {
    // Whatever fails (the file's creation, its resource, a full disk, the
    // status text that cannot reach the window) stops the work as a file that
    // could not be written, and says so rather than passing for a success.
    return StopAt(index);
  }
}

std::optional<TCopyFailure> TCopyFiles::CopyEntry(size_t index) {
  Queue([this] { ShowFileProcess(); });
  const TPayloadFile& entry = payload_.Files[index];
  TResourceStream resource(payload_.Module, entry.ResID, RT_RCDATA);
  if (resource.Size() != entry.Size) return StopAt(index);  // damaged: nothing written, nothing touched

  // The new file is written under its temporary name while the previous one
  // is still being put in place. The bar's positions for it wait until its
  // old file has gone, so that a failure up to then leaves the bar where it
  // stood before this entry.
  const std::wstring path = PayloadPath(payload_, UnzipPath, index);
  ForceDirectories(ExtractFilePath(path));
  auto file = std::make_unique<TStagedFile>(path);  // removes what it wrote unless it is put in place
  gate_.Hold();
  TPayloadDigest digest;
  const uint64_t lastChunk = WriteChunks(resource, *file, digest);
  TEntryStep step = TEntryStep::Staged;
  const auto stop = [&step](std::optional<TCopyFailure> failure) {
    assert(MayStopAt(step));
    return failure;
  };

  // A damaged resource never costs the user the old file: its name is
  // cleared only once the new file is whole and its digest is right, and
  // only once the previous file is in place, so that a failure there leaves
  // this entry as it was.
  if (digest.Digest() != entry.Digest) return stop(StopAt(index));
  if (const std::optional<TCopyFailure> failure = SettlePlacement()) return stop(failure);
  if (const int32_t refused = ClearName(path)) return stop(TCopyFailure{refused, index});
  step = TEntryStep::NameCleared;
  gate_.Release();

  placement_.Start(index, std::move(file));
  step = TEntryStep::HandedOver;
  const bool last = index + 1 == payload_.Files.size();
  // The window may close on the last chunk's 100: the last file is in place first.
  if (last)
    if (const std::optional<TCopyFailure> failure = SettlePlacement()) return stop(failure);
  gate_.Advance(lastChunk, last);
  return std::nullopt;
}

uint64_t TCopyFiles::WriteChunks(TResourceStream& resource, TStagedFile& file, TPayloadDigest& digest) {
  for (;;) {
    const uint64_t count = std::min(resource.Size() - resource.Position(), kCopyChunkSize);
    const std::span<const std::byte> chunk = resource.Read(count);  // an empty resource has one chunk too
    digest.Update(chunk);
    file.Write(chunk);
    if (resource.Position() == resource.Size()) return count;
    gate_.Advance(count, false);
  }
}

std::optional<TCopyFailure> TCopyFiles::StopAt(size_t index) {
  // An earlier file that could not be put in place is the first failure.
  return SettlePlacement().value_or(TCopyFailure{CopyErrorCannotCreate, index});
}

std::optional<TCopyFailure> TCopyFiles::SettlePlacement() {
  if (placement_.Settle()) return std::nullopt;
  return TCopyFailure{CopyErrorCannotCreate, placement_.Entry()};
}

void TCopyFiles::HandOver(int32_t percent) {
  const uint32_t number = positionsQueued_.fetch_add(1, std::memory_order_relaxed) + 1;
  // Queued before CopyProgress tells the window the work is done, so that
  // the window shows it before it closes.
  Queue([this, percent, number] { ShowProgress(percent, number); });
  CopyProgress.store(percent, std::memory_order_release);
}

void TCopyFiles::ShowFileProcess() {
  // The store does not change once the worker runs: read here as well as anywhere.
  form_.Label1.SetCaption(Widen(LangStore->Text(TextIdCopying, 0)));
  Application.ProcessMessages();
}

void TCopyFiles::ShowProgress(int32_t position, uint32_t number) {
  // Positions that arrive together (those of a file, let out once its old
  // file has gone) are all given to the bar, but only the last is painted:
  // the bar then shows the same as if each had been, for one paint.
  if (number != positionsQueued_.load(std::memory_order_relaxed)) {
    form_.ProgressBar1.SetPositionWithoutPaint(position);
    return;
  }
  form_.ProgressBar1.SetPosition(position);
  Application.ProcessMessages();
}
