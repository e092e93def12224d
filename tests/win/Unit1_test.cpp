#include "extraction/Unit1.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "ExtractionTest.h"
#include "platform/TextUtils.h"

namespace {
struct TModalRun {
  std::vector<std::wstring> boxes;
  std::vector<int> positions;
  int barPosition;
  int progressAtClose;  // CopyProgress when ShowModal returned
  bool closedByItself;  // not by the test's watchdog
};

// Shows the window modally over the payload, as the run sequence does; the
// window waits for its worker to end when it goes. A watchdog closes a window
// still open after 30 s, so that a hang fails the test instead of stalling
// it. onPosition runs with each position the bar is given.
TModalRun ShowModally(const TPayload& payload, const std::wstring& target,
                      std::function<void(int)> onPosition = nullptr) {
  ResetOutcome();
  auto form = std::make_unique<TForm1>(payload);
  form->UnzipPath = target;
  TModalRun run;
  {
    TBarRecorder bar(form->ProgressBar1);
    bar.OnPosition = std::move(onPosition);
    TBoxWatcher boxes(Application.Title());
    bool watchdogFired = false;
    TTimer watchdog(*form, 30000);
    watchdog.OnTimer = [&] {
      watchdogFired = true;
      form->Close();
    };
    watchdog.SetEnabled(true);
    form->ShowModal();
    const int progressAtClose = CopyProgress.load();
    watchdog.SetEnabled(false);
    run = {boxes.Texts(), bar.Positions(), form->ProgressBar1.Position(), progressAtClose, !watchdogFired};
  }
  {
    const TWatchdog ending("the worker", 10000);  // fails the test when the worker does not end
    form.reset();
  }
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // none may stay for later tests
  return run;
}

const std::vector<TPayloadFile> kTwoFiles{{L"a.bin", kResource131072}, {L"Help\\b.bin", kResource131073}};

void ExpectWritten(const std::vector<TPayloadFile>& table, const std::wstring& target) {
  for (const auto& entry : table)
    EXPECT_TRUE(ReadBytes(target + entry.FileName) == ResourceBytes(entry.ResID)) << Narrow(entry.FileName);
}

// Hides the window once, from outside its own code, right after it was first
// shown: what Windows does when the launcher asked for a hidden window.
class THideOnceShown {
public:
  explicit THideOnceShown(TForm& form) : form_(form) {
    SetWindowSubclass(form_.Handle(), Proc, 2, reinterpret_cast<DWORD_PTR>(this));
  }
  ~THideOnceShown() { RemoveWindowSubclass(form_.Handle(), Proc, 2); }
  THideOnceShown(const THideOnceShown&) = delete;
  THideOnceShown& operator=(const THideOnceShown&) = delete;

private:
  static constexpr UINT kHide = WM_APP + 20;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    auto* hider = reinterpret_cast<THideOnceShown*>(self);
    if (message == WM_SHOWWINDOW && wParam && !hider->posted_) {
      hider->posted_ = true;
      PostMessageW(window, kHide, 0, 0);
    } else if (message == kHide) {
      ShowWindow(window, SW_HIDE);
      return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }
  TForm& form_;
  bool posted_ = false;
};

// Stand-ins for system calls, for the import patches below.
HANDLE WINAPI NoThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

DWORD uiThread = 0;
bool quitPosted = false;
TImportPatch* writePatch = nullptr;
BOOL WINAPI QuitThenWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  // While the worker writes, the UI thread waits for messages in the modal loop.
  if (!std::exchange(quitPosted, true)) {
    PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    Sleep(500);
  }
  return reinterpret_cast<decltype(&WriteFile)>(writePatch->Original())(file, data, size, written, overlapped);
}

// A write that takes its time: the worker is still writing when the window goes.
BOOL WINAPI SlowWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  Sleep(500);
  return reinterpret_cast<decltype(&WriteFile)>(writePatch->Original())(file, data, size, written, overlapped);
}

// A move that takes its time for the file named slowedName, noting the
// progress the window could read meanwhile. It keeps the real move itself:
// a late call still finds it once the patch has gone.
decltype(&MoveFileExW) realMove = nullptr;
std::wstring slowedName;
int progressDuringSlowMove = -1;
BOOL WINAPI SlowMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (std::filesystem::path(to).filename() == slowedName) {
    Sleep(600);  // longer than Timer2's interval
    progressDuringSlowMove = CopyProgress.load();
  }
  return realMove(from, to, flags);
}

RECT ChildRect(const TForm& form, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

testing::AssertionResult SameRect(const RECT& a, const RECT& b) {
  if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ")";
}
}  // namespace

class Form1Window : public ExtractionTest {};

TEST_F(Form1Window, LayoutAt96Dpi) {
  TForm1 form;
  ASSERT_EQ(form.Dpi(), 96);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 473);
  EXPECT_EQ(client.bottom, 119);
  const LONG style = GetWindowLongW(form.Handle(), GWL_STYLE);
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(SameRect(ChildRect(form, form.Image1.Handle()), {10, 3, 106, 116}));
  EXPECT_TRUE(SameRect(ChildRect(form, form.Label1.Handle()), {124, 15, 453, 76}));
  EXPECT_TRUE(SameRect(ChildRect(form, form.ProgressBar1.Handle()), {119, 86, 457, 108}));
  EXPECT_TRUE(GetWindowLongW(form.ProgressBar1.Handle(), GWL_STYLE) & PBS_SMOOTH);

  RECT window;
  GetWindowRect(form.Handle(), &window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  EXPECT_LE(std::abs((window.left + window.right) - (monitor.rcWork.left + monitor.rcWork.right)), 1);
  EXPECT_LE(std::abs((window.top + window.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 1);
}

TEST_F(Form1Window, FormShowSetsCaptionAndCharsetAndClearsTheLabel) {
  const struct {
    const char* codePage;
    uint8_t charset;
  } cases[] = {{"1250", 238}, {"1251", 204}, {"65001", 255}};  // no charset (-1) is taken as 255
  for (const auto& c : cases) {
    UseEmptyLangStore(c.codePage);
    TForm1 form;
    form.Label1.SetCaption(L"left over");
    form.FormShow();
    wchar_t caption[100];
    GetWindowTextW(form.Handle(), caption, 100);
    EXPECT_STREQ(caption, Application.Title().c_str());
    EXPECT_EQ(form.Label1.Caption(), L"");
    EXPECT_EQ(FontCharset(form.Label1.Handle()), c.charset) << c.codePage;
    EXPECT_TRUE(form.Timer1.Enabled());
  }
}

TEST_F(Form1Window, EarlyTicksChangeNothing) {
  TForm1 form;
  form.Timer1.SetEnabled(true);
  form.Timer1Timer();  // not showing yet
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_FALSE(form.Timer2.Enabled());

  CopyProgress.store(99);
  form.Timer2.SetEnabled(true);
  form.Timer2Timer();  // the work has not ended
  EXPECT_TRUE(form.Timer2.Enabled());
  form.Timer1.SetEnabled(false);
  form.Timer2.SetEnabled(false);
}

// Closed early, the caller would take a running extraction for a finished one.
TEST_F(Form1Window, TheUserCannotCloseTheWindow) {
  TForm1 form;
  ShowWindow(form.Handle(), SW_SHOW);
  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(form.Showing());
}

TEST_F(Form1Window, ShowModalExtractsEverythingAndClosesWithoutABox) {
  const std::wstring target = temp.Path() + L"Orvel Configurator\\";
  const TModalRun run = ShowModally(ProgramPayload(), target);
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(run.barPosition, 100);
  for (const auto& entry : PayloadFiles) EXPECT_EQ(ReadBytes(target + entry.FileName), ResourceBytes(entry.ResID));
}

// Another program holds a file the worker must replace: the box names it,
// the files before it are written, the held one keeps its content, those
// after it are untouched, and the bar keeps the last position it was given.
TEST_F(Form1Window, AFileAnotherProgramHoldsIsReported) {
  const struct {
    const char* what;
    THeldFile scene;
    int32_t error;
    std::wstring box;  // the box's text before the held file's path
    int bar;
  } cases[] = {
      {"held open, mid-table",
       {{{L"a.bin", kResource131072}, {L"b.bin", kResource131073}, {L"Help\\c.bin", kResource131072},
         {L"d.bin", kResource131072}},
        2, L"none", true},
       CopyErrorCannotCreate, L"zzzNie można utworzyć pliku", (131072 + 131073) * 100 / (3 * 131072 + 131073)},
      {"held open, first entry: the bar stays at 0",
       {{{L"a.bin", kResource131072}, {L"b.bin", kResource131072}}, 0, L"none", false},
       CopyErrorCannotCreate, L"zzzNie można utworzyć pliku", 0},
      // The store lacks the text, so it answers with the identifier.
      {"no delete sharing: cannot be deleted", {{{L"a.bin", kResource131072}}, 0, L"rw", false},
       CopyErrorCannotDelete, L"1879813897", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring folder = temp.Path() + std::to_wstring(&c - cases) + L"\\";
    const std::wstring held = c.scene.HeldPath(folder);
    const TModalRun run = WhileHeld(c.scene, folder, [&] { return ShowModally(PayloadOf(c.scene.table), folder); });

    ExpectStoppedAtHeld(c.scene, folder, c.error);
    EXPECT_EQ(run.boxes, std::vector<std::wstring>{c.box + L"\r\n\r\n" + held});
    EXPECT_EQ(ReadBytes(held), "old content");
    EXPECT_EQ(run.barPosition, c.bar);
    if (!run.positions.empty()) {
      EXPECT_EQ(run.barPosition, run.positions.back());  // the bar keeps its last value
    }
    EXPECT_LT(run.barPosition, 100);
  }
}

// The closing tick can run inside the pump of the last position's queued
// call (a slow UI there lets Timer2 fall due), which takes every message the
// modal loop might wait for.
TEST_F(Form1Window, ClosesWhenTheClosingTickRunsInsideTheLastProgressCall) {
  const TModalRun run = ShowModally(PayloadOf(kTwoFiles), temp.Path(), [](int position) {
    if (position == 100) Sleep(700);  // longer than Timer2's interval
  });
  EXPECT_TRUE(run.closedByItself);
  EXPECT_EQ(CopyError.load(), 0);
  ExpectWritten(kTwoFiles, temp.Path());
}

// The window closes on 100: neither the bar nor the progress the closing
// tick reads gets there while the last file is still being put in place.
TEST_F(Form1Window, NeverReaches100BeforeTheLastFileIsInPlace) {
  const std::wstring last = temp.Path() + kTwoFiles.back().FileName;
  slowedName = std::filesystem::path(last).filename();
  progressDuringSlowMove = -1;
  bool inPlaceAt100 = false;
  TImportPatch patch("MoveFileExW", reinterpret_cast<void*>(&SlowMove));
  realMove = reinterpret_cast<decltype(&MoveFileExW)>(patch.Original());
  const TModalRun run = ShowModally(PayloadOf(kTwoFiles), temp.Path(), [&](int position) {
    if (position == 100) inPlaceAt100 = ReadBytes(last) == ResourceBytes(kTwoFiles.back().ResID);
  });
  EXPECT_TRUE(run.closedByItself);
  EXPECT_EQ(progressDuringSlowMove, 99);  // the last chunk's 100 waits for the move
  EXPECT_TRUE(inPlaceAt100);
  EXPECT_EQ(CopyError.load(), 0);
}

TEST_F(Form1Window, AWindowHiddenRightAfterItIsShownIsShownAgainAndDoesItsWork) {
  TForm1 form(PayloadOf(kTwoFiles));
  form.UnzipPath = temp.Path();
  THideOnceShown hider(form);
  bool closedByItself = true;
  TTimer watchdog(form, 30000);
  watchdog.OnTimer = [&] {
    closedByItself = false;
    form.Close();
  };
  watchdog.SetEnabled(true);
  form.ShowModal();
  EXPECT_TRUE(closedByItself);
  EXPECT_EQ(CopyProgress.load(), 100);
  ExpectWritten(kTwoFiles, temp.Path());
}

TEST_F(Form1Window, AQuitMessageDoesNotEndTheWindowBeforeTheWork) {
  uiThread = GetCurrentThreadId();
  quitPosted = false;
  TImportPatch patch("WriteFile", reinterpret_cast<void*>(&QuitThenWrite));
  writePatch = &patch;
  const TModalRun run = ShowModally(PayloadOf(kTwoFiles), temp.Path());
  EXPECT_TRUE(quitPosted);
  EXPECT_EQ(run.progressAtClose, 100);
  EXPECT_TRUE(run.boxes.empty());
  ExpectWritten(kTwoFiles, temp.Path());
}

TEST_F(Form1Window, AWorkerThatCannotBeMadeEndsTheWorkAsAFailureAtTheFirstFile) {
  TImportPatch patch("CreateThread", reinterpret_cast<void*>(&NoThread));
  const TModalRun run = ShowModally(PayloadOf(kTwoFiles), temp.Path());
  EXPECT_TRUE(run.closedByItself);
  EXPECT_EQ(CopyError.load(), CopyErrorCannotCreate);
  EXPECT_EQ(run.boxes, std::vector<std::wstring>{L"zzzNie można utworzyć pliku\r\n\r\n" + temp.Path() + L"a.bin"});
  EXPECT_FALSE(std::filesystem::exists(temp.Path() + L"a.bin"));
}

// The worker reports to its window: a window that goes waits for the work to
// end first.
TEST_F(Form1Window, WaitsForItsWorkerToEndWhenItGoes) {
  const std::vector<TPayloadFile> table{{L"a.bin", kResource131072}};
  TImportPatch patch("WriteFile", reinterpret_cast<void*>(&SlowWrite));
  writePatch = &patch;
  auto form = std::make_unique<TForm1>(PayloadOf(table));
  form->UnzipPath = temp.Path();
  ShowWindow(form->Handle(), SW_SHOW);
  form->Timer1Timer();  // starts the worker
  form->Timer2.SetEnabled(false);  // nobody reads the outcome: the window just goes
  {
    const TWatchdog ending("the worker", 10000);
    form.reset();
  }
  EXPECT_EQ(CopyProgress.load(), 100);
  EXPECT_EQ(CopyError.load(), 0);
  EXPECT_EQ(ReadBytes(temp.Path() + L"a.bin"), ResourceBytes(kResource131072));
}
