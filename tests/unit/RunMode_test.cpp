#include "installer/RunMode.h"

#include <gtest/gtest.h>

#include <string>

TEST(RunMode, OnlyTheFirstParameterSelects) {
  const struct {
    std::string line;
    TRunMode mode;
    const char* folder;
  } cases[] = {
      {"patch.exe", TRunMode::Interactive, ""},
      {"patch.exe -update D:\\Tools", TRunMode::Update, "D:\\Tools"},
      {"patch.exe -UPDATE D:\\Tools\\", TRunMode::Update, "D:\\Tools\\"},
      {"patch.exe -UpDaTe", TRunMode::Update, ""},
      {"patch.exe -update \"D:\\My Tools\" ignored", TRunMode::Update, "D:\\My Tools"},
      {"patch.exe -silent D:\\Tools", TRunMode::Silent, ""},
      {"patch.exe -SILENT", TRunMode::Silent, ""},
      {"patch.exe /update D:\\Tools", TRunMode::Interactive, ""},
      {"patch.exe --update", TRunMode::Interactive, ""},
      {"patch.exe -update=x", TRunMode::Interactive, ""},
      {"patch.exe x -update", TRunMode::Interactive, ""},
      {"patch.exe \"-update \"", TRunMode::Interactive, ""},
      {"patch.exe -İpdate", TRunMode::Interactive, ""},  // only A to Z are lowered
      {"patch.exe \"-upd\"ate C:\\", TRunMode::Update, "C:\\"},
      {"", TRunMode::Interactive, ""},
      {"patch.exe \"-silent", TRunMode::Silent, ""},
  };
  for (const auto& c : cases) {
    const TRunRequest r = RunRequestFromCommandLine(c.line);
    EXPECT_EQ(r.Mode, c.mode) << c.line;
    EXPECT_EQ(r.Folder, c.folder) << c.line;
  }
}

TEST(RunMode, HostileCommandLinesFallToInteractive) {
  const std::string cases[] = {std::string(32000, 'x'), "p " + std::string(32000, '"'), "p \"\xff\xfe",
                               "p \x01\x02\x03", "p " + std::string(32000, ' ') + "-silent"};
  for (const auto& line : cases) {
    const TRunRequest r = RunRequestFromCommandLine(line);
    EXPECT_EQ(r.Mode, line.ends_with("-silent") ? TRunMode::Silent : TRunMode::Interactive);
  }
}
