#pragma once
// The extraction worker: writes the payload files into UnzipPath, table
// order, straight from the module's resources in chunks, and publishes its
// progress and outcome in CopyProgress, CopyError and CopyErrorFile.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "extraction/Placement.h"
#include "extraction/ProgressGate.h"
#include "installer/Payload.h"
#include "platform/win32/ResourceStream.h"
#include "platform/win32/StagedFile.h"
#include "platform/win32/Thread.h"

class TForm1;

// Records an outcome: CopyErrorFile, then CopyError.
void RecordCopyError(int32_t code, const std::wstring& path);

// Bytes handed from the resource to the file at a time.
constexpr uint64_t kCopyChunkSize = 131072;

// What stopped the work: an outcome code (CopyErrorCannotDelete,
// CopyErrorCannotCreate) and the table entry it stopped at.
struct TCopyFailure {
  int32_t Code;
  size_t Entry;
};

class TCopyFiles : public TThread {
public:
  // Created suspended: set UnzipPath, then Resume. Reports to form, which
  // must outlive its work: whoever owns the worker waits for it (WaitFor)
  // before releasing it.
  TCopyFiles(TForm1& form, const TPayload& payload);
  ~TCopyFiles() override;

  std::wstring UnzipPath;  // ends with '\'

protected:
  void Execute() override;
  // On the UI thread, queued in the order the worker reached them: the
  // worker never waits for the window to repaint.
  void ShowFileProcess();
  // number: how many positions had been queued with this one; a later one
  // already queued paints the bar instead of this.
  void ShowProgress(int32_t position, uint32_t number);

private:
  // Writes every entry in table order; the first failure, once every file
  // the worker started putting in place has got there or failed.
  std::optional<TCopyFailure> CopyAll();
  // Writes the entry at index. Raises what fails on the way. Its old file is
  // removed only once the new one is whole, its digest checked and the
  // previous file in place. The file of the payload's last entry is in place
  // before its last chunk's position goes to the window; an earlier one is
  // put in place by placement_ while the next is written.
  std::optional<TCopyFailure> CopyEntry(size_t index);
  // Copies the whole resource into file in chunks, each also hashed into
  // digest; every chunk's position but the last goes to the gate. The last
  // chunk's size (an empty resource has one chunk too).
  uint64_t WriteChunks(TResourceStream& resource, TStagedFile& file, TPayloadDigest& digest);
  // Waits for the file last handed to placement_ to be in place; its failure.
  std::optional<TCopyFailure> SettlePlacement();
  // The failure that stops the work at index as a file that could not be
  // written, unless the previous file failed to get in place first.
  std::optional<TCopyFailure> StopAt(size_t index);
  void HandOver(int32_t percent);

  TForm1& form_;
  TPayload payload_;
  TProgressGate gate_;
  TPlacement placement_;  // puts each complete file in place
  std::atomic<uint32_t> positionsQueued_{0};  // by HandOver, so far
};
