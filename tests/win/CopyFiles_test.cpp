#include "extraction/CopyFiles.h"

#include <cstdlib>
#include <filesystem>
#include <numeric>

#include "ExtractionTest.h"
#include "localization/Localization.h"
#include "platform/win32/StagedFile.h"
#include "platform/TextUtils.h"

namespace {
struct TRun {
  std::vector<int> positions;
  std::wstring label;
};

// Runs a worker to its end, this thread running what it queues.
TRun RunWorker(const TPayload& payload, const std::wstring& unzipPath) {
  ResetOutcome();
  TForm1 form;
  TBarRecorder bar(form.ProgressBar1);
  TCopyFiles worker(form, payload);
  worker.UnzipPath = unzipPath;
  worker.Resume();
  const TWatchdog watchdog("the worker");
  worker.WaitFor();
  return {bar.Positions(), form.Label1.Caption()};
}

// The positions a run through the whole table shows: the exact percentage
// written so far after each chunk where it differs from the one shown last,
// held at 99 until the very last chunk, and after that chunk.
std::vector<int> ExpectedPositions(const TPayload& payload) {
  std::vector<int> positions;
  uint64_t written = 0;
  for (const auto& entry : payload.Files) {
    uint64_t left = ResourceBytes(entry.ResID).size();
    do {
      const uint64_t chunk = std::min<uint64_t>(left, 131072);
      written += chunk;
      left -= chunk;
      const bool last = &entry == &payload.Files.back() && left == 0;
      const int exact = static_cast<int>(written * 100 / payload.TotalSize);
      const int percent = last ? exact : std::min(exact, 99);
      if (positions.empty() || positions.back() != percent || last) positions.push_back(percent);
    } while (left > 0);
  }
  return positions;
}

bool Exists(const std::wstring& path) { return std::filesystem::exists(path); }

// A move that fails, as on a disk that has gone.
BOOL WINAPI FailingMove(LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_NOT_READY);
  return FALSE;
}

// A move that fails for the file named refusedName only, as for a name that
// another program holds; every other file moves.
TImportPatch* movePatch = nullptr;
std::wstring refusedName;
BOOL WINAPI MoveRefusingOne(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (std::filesystem::path(to).filename() == refusedName) return FailingMove(from, to, flags);
  return reinterpret_cast<decltype(&MoveFileExW)>(movePatch->Original())(from, to, flags);
}

// A failure of a kind no handler names.
HANDLE WINAPI RaisingCreateFile(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) { throw 42; }
}  // namespace

class CopyFiles : public ExtractionTest {};

TEST_F(CopyFiles, WritesTheWholePayloadIntoAFreshFolder) {
  const std::wstring target = temp.Path() + L"new\\Orvel Configurator\\";
  const TRun run = RunWorker(ProgramPayload(), target);

  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(CopyProgress.load(), 100);
  for (const auto& entry : PayloadFiles)
    EXPECT_EQ(ReadBytes(target + entry.FileName), ResourceBytes(entry.ResID)) << Narrow(entry.FileName);
  EXPECT_TRUE(std::filesystem::is_directory(target + L"Help"));
  EXPECT_TRUE(std::filesystem::is_directory(target + L"OrvelUpdateDrivers"));
  EXPECT_EQ(run.label, L"0041378447");  // the store's answer for a text it lacks
  EXPECT_EQ(run.positions, ExpectedPositions(ProgramPayload()));
}

// A run that ended half-way may have left its temporary file; none stays.
TEST_F(CopyFiles, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  const std::wstring file = temp.Path() + L"Orvel Configurator.exe";
  WriteBytes(file, std::string(ResourceBytes(5000).size() + 1000, 'x'));
  WriteBytes(file + L".patch.tmp", "left by a run that was killed");
  RunWorker(ProgramPayload(), temp.Path());
  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(ReadBytes(file), ResourceBytes(5000));
  for (const auto& item : std::filesystem::recursive_directory_iterator(temp.Path()))
    EXPECT_NE(item.path().extension(), L".tmp") << item.path().string();
}

TEST_F(CopyFiles, CopiesInChunksOf131072Bytes) {
  const struct {
    int id;
    std::vector<int> positions;
  } cases[] = {{kResource131072, {100}}, {kResource131073, {99, 100}}};
  for (const auto& c : cases) {
    const std::vector<TPayloadFile> table{{L"one.bin", c.id}};
    const TRun run = RunWorker(PayloadOf(table), temp.Path());
    EXPECT_EQ(run.positions, c.positions) << c.id;
    EXPECT_EQ(ReadBytes(temp.Path() + L"one.bin"), ResourceBytes(c.id)) << c.id;
  }
}

// An empty file has one chunk of no bytes: it is written like any other, and
// one that ends the payload still holds the bar below 100 until it is in place.
TEST_F(CopyFiles, EmptyFilesFirstInTheMiddleAndLastAreWritten) {
  const std::vector<TPayloadFile> tables[] = {
      {{L"e.bin", kResourceEmpty}, {L"a.bin", kResource131072}, {L"b.bin", kResource131073}},
      {{L"a.bin", kResource131072}, {L"e.bin", kResourceEmpty}, {L"b.bin", kResource131073}},
      {{L"a.bin", kResource131072}, {L"b.bin", kResource131073}, {L"e.bin", kResourceEmpty}},
  };
  for (const auto& table : tables) {
    const std::wstring folder = temp.Path() + std::to_wstring(&table - tables) + L"\\";
    WriteBytes(folder + L"e.bin", "old content");
    const TPayload payload = PayloadOf(table);
    const TRun run = RunWorker(payload, folder);
    SCOPED_TRACE(&table - tables);
    EXPECT_EQ(CopyError.load(), 0);
    for (const auto& entry : table) EXPECT_EQ(ReadBytes(folder + entry.FileName), ResourceBytes(entry.ResID));
    EXPECT_EQ(ReadBytes(folder + L"e.bin"), "");
    EXPECT_EQ(run.positions, ExpectedPositions(payload));
  }
}

// Above 42,949,672 bytes the running count times 100 no longer fits 32 bits;
// the bar must still rise steadily to exactly 100. A chunk is less than one
// percent here, so the bar is given each percentage once.
TEST_F(CopyFiles, ProgressOfALargePayloadRisesSteadilyTo100) {
  std::vector<std::wstring> names;
  std::vector<TPayloadFile> table;
  for (int i = 0; i < 42; ++i) names.push_back(L"big\\" + std::to_wstring(i) + L".bin");
  for (const auto& name : names) table.push_back({name.c_str(), kResource1MiB});
  const TPayload payload = PayloadOf(table);
  ASSERT_GT(payload.TotalSize, 42949672u);

  const TRun run = RunWorker(payload, temp.Path());
  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(run.positions, ExpectedPositions(payload));
  std::vector<int> eachPercentOnce(101);
  std::iota(eachPercentOnce.begin(), eachPercentOnce.end(), 0);
  EXPECT_EQ(run.positions, eachPercentOnce);
}

// Another program holds a file the worker must replace: the work stops at
// that file with the files before it written, the held one as its holder
// left it (a delete that only marked it leaves it to go with its holder),
// those after it untouched, and the bar where it stood before that file.
TEST_F(CopyFiles, AFileAnotherProgramHoldsStopsTheWorkThere) {
  const struct {
    const char* what;
    THeldFile scene;
    int32_t error;
    bool heldKept;  // the held file keeps its content; else it is gone
    std::vector<int> positions;
  } cases[] = {
      {"held open, mid-table",
       {{{L"a.bin", kResource131072}, {L"sub\\b.bin", kResource131073}, {L"c.bin", kResource131072}}, 1, L"none", true},
       CopyErrorCannotCreate, true, {131072 * 100 / (131072 * 2 + 131073)}},
      {"held open, first entry: nothing written",
       {{{L"a.bin", kResource131072}, {L"b.bin", kResource131072}}, 0, L"none", false},
       CopyErrorCannotCreate, true, {}},
      // It can be opened but not deleted: error 1, and it keeps its content
      // rather than being emptied.
      {"no delete sharing", {{{L"a.bin", kResource131072}, {L"b.bin", kResource131072}}, 0, L"rw", false},
       CopyErrorCannotDelete, true, {}},
      // The delete succeeds but only marks it: what the worker wrote there
      // would vanish when its holder closes it. The creation cannot be made,
      // error 2, and the name is left to go with its holder.
      {"delete sharing", {{{L"a.bin", kResource131072}, {L"b.bin", kResource131072}}, 0, L"rwd", true},
       CopyErrorCannotCreate, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring folder = temp.Path() + std::to_wstring(&c - cases) + L"\\";
    const std::wstring held = c.scene.HeldPath(folder);
    const TRun run = WhileHeld(c.scene, folder, [&] { return RunWorker(PayloadOf(c.scene.table), folder); });

    ExpectStoppedAtHeld(c.scene, folder, c.error);
    EXPECT_EQ(CopyProgress.load(), 100);
    if (c.heldKept)
      EXPECT_EQ(ReadBytes(held), "old content");
    else
      EXPECT_FALSE(Exists(held));
    EXPECT_FALSE(Exists(TStagedFile::TemporaryName(held)));
    EXPECT_EQ(run.positions, c.positions);  // the bar keeps it
  }
}

// An earlier file is put in place while the next one is written: when that
// fails, it is the failure reported, and the next entry keeps its old file,
// and the bar what it showed before that entry.
TEST_F(CopyFiles, AnEarlierFileThatCannotBePutInPlaceStopsTheWorkBeforeTheNext) {
  const std::vector<TPayloadFile> table{{L"a.bin", kResource131072}, {L"b.bin", kResource131073}};
  WriteBytes(temp.Path() + L"b.bin", "old content");
  TRun run;
  {
    TImportPatch patch("MoveFileExW", reinterpret_cast<void*>(&FailingMove));
    run = RunWorker(PayloadOf(table), temp.Path());
  }
  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(CopyErrorFile, temp.Path() + L"a.bin");
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_FALSE(Exists(temp.Path() + L"a.bin"));
  EXPECT_EQ(ReadBytes(temp.Path() + L"b.bin"), "old content");
  EXPECT_FALSE(Exists(TStagedFile::TemporaryName(temp.Path() + L"a.bin")));
  EXPECT_FALSE(Exists(TStagedFile::TemporaryName(temp.Path() + L"b.bin")));
  EXPECT_EQ(run.positions, std::vector<int>{131072 * 100 / (131072 + 131073)});
}

// Files are put in place one after the other by the same helper: one that
// fails after others got there is the failure reported, whether it is a middle
// entry (the next keeps its old file) or the last (its old file went when its
// name was cleared); those before it stay in place.
TEST_F(CopyFiles, AFileThatCannotBePutInPlaceAfterOthersIsTheFailureReported) {
  const std::vector<TPayloadFile> table{
      {L"a.bin", kResource131072}, {L"b.bin", kResource131073}, {L"c.bin", kResource131072}};
  for (const std::wstring refused : {L"b.bin", L"c.bin"}) {
    SCOPED_TRACE(Narrow(refused));
    const std::wstring folder = temp.Path() + refused + L".run\\";
    std::filesystem::create_directories(folder);
    WriteBytes(folder + L"c.bin", "old content");
    refusedName = refused;
    {
      TImportPatch patch("MoveFileExW", reinterpret_cast<void*>(&MoveRefusingOne));
      movePatch = &patch;
      RunWorker(PayloadOf(table), folder);
    }
    const bool lastRefused = refused == L"c.bin";
    EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
    EXPECT_EQ(CopyErrorFile, folder + refused);
    EXPECT_EQ(CopyProgress.load(), 100);
    EXPECT_EQ(ReadBytes(folder + L"a.bin"), ResourceBytes(kResource131072));
    EXPECT_EQ(Exists(folder + L"b.bin"), lastRefused);
    if (lastRefused)
      EXPECT_FALSE(Exists(folder + L"c.bin"));
    else
      EXPECT_EQ(ReadBytes(folder + L"c.bin"), "old content");
    for (const wchar_t* name : {L"a.bin", L"b.bin", L"c.bin"})
      EXPECT_FALSE(Exists(TStagedFile::TemporaryName(folder + name)));
  }
}

// A resource that no longer has the digest the build stored stops the work at
// its entry before that entry's old file is touched; so does one whose size
// is not the one the build stored.
TEST_F(CopyFiles, ADamagedResourceStopsTheWorkBeforeItsOldFileIsTouched) {
  const std::vector<TPayloadFile> table{
      {L"a.bin", kResource131072}, {L"sub\\b.bin", kResource131073}, {L"c.bin", kResource131072}};
  const TPayload intact = PayloadOf(table);
  std::vector<TPayloadFile> damagedRows(intact.Files.begin(), intact.Files.end());
  damagedRows[1].Digest ^= 1;
  std::vector<TPayloadFile> resizedRows(intact.Files.begin(), intact.Files.end());
  resizedRows[1].Size -= 1;
  TPayload damaged = intact, resized = intact;
  damaged.Files = damagedRows;
  resized.Files = resizedRows;
  const struct {
    const wchar_t* folder;
    TPayload payload;
  } cases[] = {{L"damaged\\", damaged}, {L"resized\\", resized}};
  for (const auto& c : cases) {
    const std::wstring target = temp.Path() + c.folder;
    WriteBytes(target + L"sub\\b.bin", "old");
    WriteBytes(target + L"c.bin", "later");
    const TRun run = RunWorker(c.payload, target);

    EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate) << Narrow(c.folder);
    EXPECT_EQ(CopyErrorFile, target + L"sub\\b.bin");
    EXPECT_EQ(CopyProgress.load(), 100);
    EXPECT_EQ(ReadBytes(target + L"a.bin"), ResourceBytes(kResource131072));
    EXPECT_EQ(ReadBytes(target + L"sub\\b.bin"), "old");
    EXPECT_FALSE(Exists(target + L"sub\\b.bin.patch.tmp"));
    EXPECT_EQ(ReadBytes(target + L"c.bin"), "later");
    EXPECT_EQ(run.positions, std::vector<int>{131072 * 100 / (131072 * 2 + 131073)});
  }
}

// The digest is known only once the whole file is written: until then the
// old file stays, even with no earlier file to wait for.
TEST_F(CopyFiles, TheOldFileStaysUntilItsNewOneIsWholeAndChecked) {
  TPayload damaged = PayloadOf({{L"big.bin", kResource1MiB}});
  std::vector<TPayloadFile> rows(damaged.Files.begin(), damaged.Files.end());
  rows[0].Digest ^= 1;
  damaged.Files = rows;
  WriteBytes(temp.Path() + L"big.bin", "old");
  const TRun run = RunWorker(damaged, temp.Path());

  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(CopyErrorFile, temp.Path() + L"big.bin");
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_EQ(ReadBytes(temp.Path() + L"big.bin"), "old");
  EXPECT_FALSE(Exists(TStagedFile::TemporaryName(temp.Path() + L"big.bin")));
  EXPECT_TRUE(run.positions.empty());
}

// A file's positions reach the window together, once its old file has gone:
// the bar is given every one of them, in order, and painted once for all.
TEST_F(CopyFiles, PositionsQueuedTogetherArePaintedOnce) {
  const std::vector<TPayloadFile> table{{L"big.bin", kResource1MiB}};
  const TPayload payload = PayloadOf(table);
  TForm1 form;
  ShowWindow(form.Handle(), SW_SHOW);
  UpdateWindow(form.Handle());
  Application.ProcessMessages();  // its first paint, before the bar is watched
  TBarRecorder bar(form.ProgressBar1);
  TCopyFiles worker(form, payload);
  worker.UnzipPath = temp.Path();
  worker.Resume();
  {
    const TWatchdog watchdog("the worker");
    WaitForSingleObject(worker.Handle(), INFINITE);  // takes no message: all the worker queued waits
  }
  worker.WaitFor();

  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(bar.Positions(), ExpectedPositions(payload));
  EXPECT_EQ(bar.Paints(), 1);
  EXPECT_EQ(form.ProgressBar1.Position(), 100);
}

TEST_F(CopyFiles, AMissingResourceIsAFailureAndLeavesNoFile) {
  const uint64_t digest = DigestOf(kResource131072);
  const std::vector<TPayloadFile> table{{L"a.bin", kResource131072, 131072, digest},
                                        {L"b.bin", kResourceMissing, 131072, digest},
                                        {L"c.bin", kResource131072, 131072, digest}};
  const TPayload payload{table, 3 * 131072, GetModuleHandleW(nullptr)};
  const TRun run = RunWorker(payload, temp.Path());

  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(CopyErrorFile, temp.Path() + L"b.bin");
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_EQ(ReadBytes(temp.Path() + L"a.bin"), ResourceBytes(kResource131072));
  EXPECT_FALSE(Exists(temp.Path() + L"b.bin"));
  EXPECT_FALSE(Exists(temp.Path() + L"c.bin"));
  EXPECT_EQ(run.positions, std::vector<int>{33});
}

TEST_F(CopyFiles, AFullDiskIsAFailureAndLeavesNoFile) {
  const char* disk = std::getenv("PATCH_SMALL_DISK");
  ULARGE_INTEGER free{};
  std::wstring target = disk ? L"Z:" + Widen(disk) + L"\\" : L"";
  std::replace(target.begin(), target.end(), L'/', L'\\');
  if (!disk || !GetDiskFreeSpaceExW(target.c_str(), &free, nullptr, nullptr) || free.QuadPart > 1024 * 1024)
    GTEST_SKIP() << "no small disk mounted at PATCH_SMALL_DISK";
  const std::vector<TPayloadFile> table{{L"big.bin", kResource1MiB}};
  RunWorker(PayloadOf(table), target);

  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(CopyErrorFile, target + L"big.bin");
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_FALSE(Exists(target + L"big.bin"));
}

TEST_F(CopyFiles, ATargetThatCannotHoldFilesIsError2) {
  WriteBytes(temp.Path() + L"file", "x");
  const std::wstring cases[] = {
      temp.Path() + std::wstring(300, L'd') + L"\\",  // longer than a path may be
      temp.Path() + L"file\\",                       // a file where a folder must be
      L"Q:\\no\\such\\drive\\",
  };
  const std::vector<TPayloadFile> table{{L"Help\\a.bin", kResource131072}};
  for (const auto& target : cases) {
    RunWorker(PayloadOf(table), target);
    EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate) << Narrow(target);
    EXPECT_EQ(CopyErrorFile, target + L"Help\\a.bin");
    EXPECT_EQ(CopyProgress.load(), 100);
  }
  EXPECT_EQ(ReadBytes(temp.Path() + L"file"), "x");
}

TEST_F(CopyFiles, AnyFailureEndsTheWorkWith100AndError2) {
  const std::vector<TPayloadFile> table{{L"a.bin", kResource131072}, {L"b.bin", kResource131072}};
  {
    TImportPatch patch("CreateFileW", reinterpret_cast<void*>(&RaisingCreateFile));
    RunWorker(PayloadOf(table), temp.Path());
  }
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(CopyErrorFile, temp.Path() + L"a.bin");
  EXPECT_FALSE(Exists(temp.Path() + L"b.bin"));
}
