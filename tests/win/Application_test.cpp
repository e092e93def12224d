#include "platform/win32/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "WinTestSupport.h"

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
