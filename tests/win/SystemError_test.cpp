#include "platform/win32/SystemError.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

TEST(SystemError, TheSystemsTextWithoutItsLineBreak) {
  const std::string text = SystemErrorMessage(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  EXPECT_NE(text.back(), ' ');
  EXPECT_EQ(SystemErrorMessage(0x2FFFFFFF), "");  // a code the system has no text for
}

// That the code survives a destructor's system call on the way out is checked
// where one makes it (StagedFile).
TEST(SystemError, TheThrownErrorCarriesTheTextAndTheCode) {
  try {
    ThrowSystemError<EFOpenError>(ERROR_ACCESS_DENIED, "x.lng");
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"x.lng\". " + SystemErrorMessage(ERROR_ACCESS_DENIED));
    EXPECT_EQ(e.Code(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    return;
  }
  FAIL() << "nothing was thrown";
}
