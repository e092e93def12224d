#pragma once
// What the worker and window tests share: a fresh state per test, tables of
// the test program's own resources, and a record of what the bar was shown.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <vector>

#include "WinTestSupport.h"
#include "fixtures/FixtureResources.h"
#include "extraction/CopyFiles.h"
#include "extraction/Unit1.h"
#include "installer/Global.h"
#include "installer/PayloadDigest.h"
#include "platform/win32/Application.h"

// The worker's published outcome as before any run: whatever runs a worker
// starts from it, so that a run reads its own outcome, never an earlier one's.
inline void ResetOutcome() {
  CopyProgress.store(0);
  CopyError.store(0);
  CopyErrorFile.clear();
}

class ExtractionTest : public ::testing::Test {
protected:
  void SetUp() override {
    Application.Initialize();
    Application.SetTitle(L"Unzip Orvel Configurator 6.0.1.5");
    UseEmptyLangStore("1250");
    ResetOutcome();
  }

  // A payload of the given table (names and resources) in the test program's
  // own resources, each row given its resource's size and digest (kept as
  // long as the test runs).
  TPayload PayloadOf(const std::vector<TPayloadFile>& table) {
    uint64_t total = 0;
    std::vector<TPayloadFile>& rows = tables_.emplace_back(table);
    for (auto& row : rows) {
      row.Size = static_cast<uint32_t>(ResourceBytes(row.ResID).size());
      row.Digest = DigestOf(row.ResID);
      total += row.Size;
    }
    return {rows, total, GetModuleHandleW(nullptr)};
  }

  static uint64_t DigestOf(int resId) {
    const std::string bytes = ResourceBytes(resId);
    return PayloadDigest(std::as_bytes(std::span(bytes)));
  }

  TTempFolder temp;

private:
  std::list<std::vector<TPayloadFile>> tables_;
};

// A payload table one of whose entries has an old file ("old content")
// that another program holds, sharing it as share; the entries after it
// have old files ("later") or none.
struct THeldFile {
  std::vector<TPayloadFile> table;
  size_t held;           // the entry whose old file is held
  const wchar_t* share;  // what the holder lets others do with it
  bool laterFiles;

  std::wstring HeldPath(const std::wstring& folder) const { return folder + table[held].FileName; }
};

// Lays the old files out in folder and holds the one while run runs; what
// run returns, once the file can be read again.
template <typename Run>
auto WhileHeld(const THeldFile& scene, const std::wstring& folder, Run run) {
  const std::wstring held = scene.HeldPath(folder);
  WriteBytes(held, "old content");
  for (size_t i = scene.held + 1; scene.laterFiles && i < scene.table.size(); ++i)
    WriteBytes(folder + scene.table[i].FileName, "later");
  const THolder holder(held, L"r", scene.share);
  return run();
}

// The work stopped at the held file with error, the entries before it
// written, those after it as they were.
inline void ExpectStoppedAtHeld(const THeldFile& scene, const std::wstring& folder, int32_t error) {
  EXPECT_EQ(CopyError.load(), error);
  EXPECT_EQ(CopyErrorFile, scene.HeldPath(folder));
  for (size_t i = 0; i < scene.held; ++i)
    EXPECT_EQ(ReadBytes(folder + scene.table[i].FileName), ResourceBytes(scene.table[i].ResID));
  for (size_t i = scene.held + 1; i < scene.table.size(); ++i) {
    const std::wstring later = folder + scene.table[i].FileName;
    if (scene.laterFiles)
      EXPECT_EQ(ReadBytes(later), "later");
    else
      EXPECT_FALSE(std::filesystem::exists(later));
  }
}

// Every position the bar is given, in order, and how often it is painted;
// OnPosition runs with each position.
class TBarRecorder {
public:
  std::function<void(int)> OnPosition;

  explicit TBarRecorder(TProgressBar& bar) : bar_(bar) {
    SetWindowSubclass(bar_.Handle(), Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~TBarRecorder() { RemoveWindowSubclass(bar_.Handle(), Proc, 1); }
  TBarRecorder(const TBarRecorder&) = delete;
  TBarRecorder& operator=(const TBarRecorder&) = delete;
  const std::vector<int>& Positions() const { return positions_; }
  int Paints() const { return paints_; }

private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    auto* recorder = reinterpret_cast<TBarRecorder*>(self);
    if (message == WM_PAINT) ++recorder->paints_;
    if (message == PBM_SETPOS) {
      recorder->positions_.push_back(static_cast<int>(wParam));
      if (recorder->OnPosition) recorder->OnPosition(static_cast<int>(wParam));
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }
  TProgressBar& bar_;
  std::vector<int> positions_;
  int paints_ = 0;
};
