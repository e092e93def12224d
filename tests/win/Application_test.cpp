#include "platform/win32/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "WinTestSupport.h"
#include "platform/win32/Forms.h"
#include "platform/win32/Thread.h"

namespace {
class Queue : public ::testing::Test {
protected:
  void SetUp() override {
    Application.Initialize();
    Application.SetTitle(L"Queue test");
  }

  // Takes messages until done says so or 10 s have passed.
  static void PumpUntil(const std::function<bool()>& done) {
    const DWORD deadline = GetTickCount() + 10000;
    while (!done() && GetTickCount() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      Application.ProcessMessages();
    }
  }
};

class TQueueingThread : public TThread {
public:
  std::vector<int> ran;

protected:
  void Execute() override {
    for (int i = 0; i < 50; ++i) Queue([this, i] { ran.push_back(i); });
  }
};
}  // namespace

TEST_F(Queue, RunsOnTheUiThreadWhileItShowsAMessageBox) {
  const TWatchdog watchdog("the box the queued call dismisses");
  const DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  std::thread worker([&] {
    // Waits for the box, so the call arrives while the UI thread is inside it.
    while (!FindWindowW(L"#32770", Application.Title().c_str())) Sleep(10);
    Application.Queue([&] {
      ranOn = GetCurrentThreadId();
      PostMessageW(FindWindowW(L"#32770", Application.Title().c_str()), WM_COMMAND, IDOK, 0);
    });
  });
  ShowMessageBox(L"waiting for the worker", MB_OK);
  worker.join();
  EXPECT_EQ(ranOn, uiThread);
}

// The first method takes messages while later ones are queued: they start
// after it, in the order they were queued, each once.
TEST_F(Queue, RunsInTheOrderQueuedWhenAMethodTakesMessages) {
  const TWatchdog watchdog("the queued calls and their thread");
  std::vector<int> ran;
  std::atomic<bool> firstRunning{false};
  std::thread worker([&] {
    Application.Queue([&] {
      ran.push_back(0);
      firstRunning = true;
      while (firstRunning) {  // until the worker has queued the rest
        Sleep(1);
        Application.ProcessMessages();
      }
    });
    while (!firstRunning) Sleep(1);
    for (int i = 1; i <= 20; ++i) Application.Queue([&ran, i] { ran.push_back(i); });
    firstRunning = false;
  });
  PumpUntil([&] { return ran.size() >= 21; });
  worker.join();
  Application.RunQueued();
  std::vector<int> expected(21);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(ran, expected);
}

TEST_F(Queue, WaitForReturnsOnceWhatTheThreadQueuedHasRun) {
  TQueueingThread thread;
  thread.Resume();
  {
    const TWatchdog watchdog("WaitFor");
    thread.WaitFor();
  }
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(thread.ran, expected);
}

TEST_F(Queue, RunsAtOnceWhenCalledOnTheUiThread) {
  bool ran = false;
  Application.Queue([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// Before the run sets a title, a box still has a caption: the program's name.
TEST(Application, TitleIsTheProgramsNameUntilOneIsSet) {
  TApplication fresh;
  EXPECT_EQ(fresh.Title(), L"platform_win_tests");
  fresh.SetTitle(L"Unzip Orvel Configurator 6.0.1.5");
  EXPECT_EQ(fresh.Title(), L"Unzip Orvel Configurator 6.0.1.5");
}

namespace {
class TRaisingForm : public TForm {
public:
  TRaisingForm() : TForm({100, 50, L"Tahoma", -11}) {}
  static constexpr UINT kRaiseStandard = WM_APP + 1, kRaiseOther = WM_APP + 2;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRaiseStandard) throw std::runtime_error("raised in a handler");
    if (message == kRaiseOther) throw 42;
    return TForm::WndProc(message, wParam, lParam);
  }
};
}  // namespace

// Whatever a handler raises is shown and stays out of the system.
TEST(Application, AWindowShowsWhateverItsHandlerRaises) {
  Application.Initialize();
  Application.SetTitle(L"Handler test");
  TRaisingForm form;
  TBoxWatcher boxes(Application.Title());
  EXPECT_EQ(SendMessageW(form.Handle(), TRaisingForm::kRaiseStandard, 0, 0), 0);
  EXPECT_EQ(SendMessageW(form.Handle(), TRaisingForm::kRaiseOther, 0, 0), 0);
  const DWORD deadline = GetTickCount() + 10000;
  while (boxes.Texts().size() < 2 && GetTickCount() < deadline) Sleep(10);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::wstring>{L"raised in a handler", L"Unknown exception"}));
}

// In a silent run nobody may be there to answer a box: an error that escapes
// a queued call or a window handler ends the process with exit code 1. A box
// shown instead would be answered by the watcher, and the process live on.
TEST(ApplicationDeathTest, ASilentRunEndsWithExitCode1WhereAnErrorWouldBeShown) {
  const auto inSilentRun = [](const std::function<void()>& raise) {
    Application.Initialize();
    Application.SetTitle(L"Silent test");
    Application.SetSilent(true);
    TBoxWatcher boxes(Application.Title());
    raise();
  };
  const auto inQueuedCall = [] {
    std::thread([] { Application.Queue([] { throw std::runtime_error("raised in a queued call"); }); }).join();
    Application.RunQueued();
  };
  const auto inHandler = [] {
    TRaisingForm form;
    SendMessageW(form.Handle(), TRaisingForm::kRaiseStandard, 0, 0);
  };
  EXPECT_EXIT(inSilentRun(inQueuedCall), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(inSilentRun(inHandler), testing::ExitedWithCode(1), "");
}
