#pragma once
// The extraction worker: writes the payload files into UnzipPath, table
// order, straight from the module's resources in chunks, and publishes its
// progress and outcome in CopyProgress, CopyError and CopyErrorFile.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "installer/PayloadFiles.h"
#include "platform/win32/Thread.h"

class TForm1;
class TStagedFile;

// What the worker writes: the table, its byte total, the module whose
// RT_RCDATA resources hold the files, and each resource's PayloadDigest in
// table order (an entry without one is never written).
struct TPayload {
  std::span<const TPayloadFile> Files;
  uint64_t TotalSize;
  HMODULE Module;
  std::span<const uint64_t> Digests;
};

// PayloadFiles, TotalPayloadSize and PayloadDigests in the running program's
// own module.
TPayload ProgramPayload();

// Where the entry at index lands below unzipPath (unzipPath itself past the
// table's end).
std::wstring PayloadPath(const TPayload& payload, const std::wstring& unzipPath, size_t index);

// Whether the resource of the entry at index still has the digest the build
// stored for it: false for an entry without a digest. Hashes the resource in
// place; raises EResNotFound when the module lacks it.
bool ResourceIntact(const TPayload& payload, size_t index);

// Records an outcome: CopyErrorFile, then CopyError.
void RecordCopyError(int32_t code, const std::wstring& path);

// Bytes handed from the resource to the file at a time; a chunk that changes
// the percentage is reported to the window.
constexpr uint64_t kCopyChunkSize = 131072;

class TCopyFiles : public TThread {
public:
  // Created suspended: set UnzipPath, then Resume. The window reports to
  // form; nobody waits for the thread or releases it.
  TCopyFiles(TForm1& form, const TPayload& payload);
  ~TCopyFiles() override;

  std::wstring UnzipPath;  // ends with '\'

protected:
  void Execute() override;
  // On the UI thread, queued in the order the worker reached them: the
  // worker never waits for the window to repaint.
  void ShowFileProcess();
  void ShowProgress(int32_t position);

private:
  // Writes the entry at index; false after recording an error, which ends
  // the work. Raises what fails on the way. The file of the payload's last
  // entry is in place before its last chunk's progress shows; an earlier
  // one is put in place on a thread of its own while the next is written.
  bool CopyEntry(size_t index, uint64_t& written);
  // Waits for the previous file to be in place; false after recording its
  // failure.
  bool SettlePending();
  // Records the outcome code for path unless the previous file failed, which
  // is recorded instead; false.
  bool Stop(int32_t code, const std::wstring& path);
  // Once the previous file is in place: frees the entry's name and hands the
  // window what it held back. False after recording an error.
  bool Clear(const std::wstring& path);
  // Moves the entry's complete file onto its name: at once for the last
  // entry, else on a thread of its own.
  void PutInPlace(size_t index, std::unique_ptr<TStagedFile> file);
  // The bar position after a chunk, handed over (or held back while the
  // entry's name is not yet cleared) when it changes, or when last.
  void ShowPercent(int32_t percent, bool last);
  void HandOver(int32_t percent);

  TForm1& form_;
  TPayload payload_;
  int32_t shownPercent_ = -1;  // the bar position last handed to the window; none yet
  bool cleared_ = false;       // whether the current entry's name is free
  std::vector<int32_t> held_;  // bar positions waiting for that
  // The previous entry's file while it is being put in place; the thread
  // goes first, so that it is never left running on a file that is gone.
  std::unique_ptr<TStagedFile> pendingFile_;
  size_t pendingIndex_ = 0;
  std::unique_ptr<TJobThread> pending_;
};

// The percentage of total that written is, rounded down, in 64 bits: exact
// for every payload a module can carry. An empty payload counts as 0 until
// the worker's final 100.
int32_t CopyPercent(uint64_t written, uint64_t total);
