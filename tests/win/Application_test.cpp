#include "platform/win32/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "WinTestSupport.h"
#include "platform/win32/Forms.h"

namespace {
class Synchronize : public ::testing::Test {
protected:
  void SetUp() override {
    Application.Initialize();
    Application.SetTitle(L"Synchronize test");
  }
};
}  // namespace

TEST_F(Synchronize, RunsOnTheUiThreadWhileItShowsAMessageBox) {
  const DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  std::thread worker([&] {
    // Waits for the box, so the call arrives while the UI thread is inside it.
    while (!FindWindowW(L"#32770", Application.Title().c_str())) Sleep(10);
    Application.Synchronize([&] { ranOn = GetCurrentThreadId(); });
    SendMessageW(FindWindowW(L"#32770", Application.Title().c_str()), WM_COMMAND, IDOK, 0);
  });
  ShowMessageBox(L"waiting for the worker", MB_OK);
  worker.join();
  EXPECT_EQ(ranOn, uiThread);
}

TEST_F(Synchronize, HandsWhatItRaisesBackToTheCaller) {
  std::string caught;
  std::thread worker([&] {
    try {
      Application.Synchronize([] { throw std::runtime_error("raised on the UI thread"); });
    } catch (const std::exception& e) {
      caught = e.what();
    }
  });
  while (caught.empty()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Application.ProcessMessages();
  }
  worker.join();
  EXPECT_EQ(caught, "raised on the UI thread");
}

TEST_F(Synchronize, RunsAtOnceWhenCalledOnTheUiThread) {
  bool ran = false;
  Application.Synchronize([&] { ran = true; });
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
