/*
 * Runs store loading against a real file on disk. A fixture writes a one-text store image to a
 * temporary folder before each test. The tests then load it, try to load it while another handle
 * holds it, and show what an exclusive open does to other openers.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/TextUtils.h"
#include "tests/support/TempFolder.h"

namespace {
class LangFileSource : public testing::Test {
protected:
  void SetUp() override {
    // Path() is joined without a separator, so it has to end in one.
    path_ = Narrow(temp_.Path()) + "lang_file_source_test.lng";
    TLangStore store(ShippedLocaleTable());
    store.Items.push_back({7, 2057, 65001, "seven", 0, 0, 0, 0});
    const auto image = WriteStoreImage(store);
    // Opened with no sharing, so this handle must be closed before a test can open the path again.
    TFileHandle file(CreateFileW(Widen(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), image.data(), static_cast<DWORD>(image.size()), &written, nullptr));
  }

  TFileHandle Hold(DWORD access, DWORD share) const {
    return TFileHandle(CreateFileW(Widen(path_).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr));
  }

  const TTempFolder temp_;
  std::string path_;
};

TEST_F(LangFileSource, LoadsAFileAndNamesIt) {
  TLangStore store(ShippedLocaleTable());
  EXPECT_TRUE(store.LoadFromFile(path_));
  EXPECT_EQ(store.LNGFileName, path_);
  EXPECT_EQ(store.Text(7, 2057), "seven");
  EXPECT_FALSE(IsTextLangFile(path_));
}

TEST_F(LangFileSource, AFileHeldByAnotherOpenerIsNotLoadedAndNothingChanges) {
  // The holder shares both read and write, so a refusal can only come from the load asking for
  // exclusive access.
  const TFileHandle holder = Hold(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(holder.valid());
  TLangStore store(ShippedLocaleTable());
  store.LNGFileName = "before";
  try {
    store.LoadFromFile(path_);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
  }
  EXPECT_EQ(store.LNGFileName, "before");
  EXPECT_TRUE(store.Items.empty());
  EXPECT_FALSE(IsTextLangFile(path_));  // the signature check shares the file
}

TEST_F(LangFileSource, NoSharingWhileALoadHoldsTheFile) {
  // What LoadFromFile holds is an exclusive read open: nobody else gets in.
  const TFileHandle exclusive = Hold(GENERIC_READ, 0);
  ASSERT_TRUE(exclusive.valid());
  EXPECT_FALSE(Hold(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE).valid());
  // Read straight after the failed open, because a further API call could replace the error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}
}  // namespace
