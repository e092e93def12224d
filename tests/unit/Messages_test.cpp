/*
 * Pins the exact texts built for the confirmation and failure messages, and the rule by which a
 * program's path is matched to a file name.
 */
#include "installer/Messages.h"

#include <gtest/gtest.h>

#include "installer/ProcessName.h"

TEST(Messages, ConfirmationPiecesInOrder) {
  // An empty second argument drops the brackets and the space after them.
  EXPECT_EQ(ConfirmationText("Intro", "", "C:\\D\\Orvel Configurator\\", "Go?"),
            "Intro\r\nC:\\D\\Orvel Configurator\\\r\n\r\nGo?");
  EXPECT_EQ(ConfirmationText("Intro", "KestrelBox3", "e:\\Setup\\Configurator\\", "Go?"),
            "Intro\r\n[KestrelBox3] e:\\Setup\\Configurator\\\r\n\r\nGo?");
}

TEST(Messages, FailureReportEndsWithTheCode) {
  EXPECT_EQ(FailureReport("Failed", 2), "Failed (2)");
  // The space before the code stays even without a message.
  EXPECT_EQ(FailureReport("", -1), " (-1)");
}

TEST(ProcessName, ComparesTheFileNameIgnoringAsciiCase) {
  EXPECT_TRUE(ExeNameMatches("C:\\x\\Orvel Configurator.exe", "orvel configurator.exe"));
  EXPECT_TRUE(ExeNameMatches("ORVEL MOVE FILES.EXE", "orvel move files.exe"));
  // A drive's colon ends the folder part just as a backslash does.
  EXPECT_TRUE(ExeNameMatches("c:orvel move files.exe", "orvel move files.exe"));
  EXPECT_FALSE(ExeNameMatches("C:\\orvel configurator.exe.bak", "orvel configurator.exe"));
  EXPECT_FALSE(ExeNameMatches("C:\\x\\ÖRVEL.exe", "örvel.exe"));  // non-ASCII case is not folded
}
