/*
 * Tests how RunRequestFromCommandLine turns a whole command line into a mode and a folder. The
 * program's name is skipped, the parameter after it decides the mode, and the one after that is
 * the folder, kept for an update alone. Whatever is not recognized means an interactive run.
 */
#include "installer/RunMode.h"

#include <gtest/gtest.h>

#include <string>

// Quotes are taken off before the comparison: "-upd"ate counts as -update, but "-update " keeps
// its blank inside the quotes and matches nothing. A quote left open runs to the end of the line.
TEST(RunMode, OnlyTheFirstParameterSelects) {
  const struct {
    std::wstring line;
    TRunMode mode;
    // Expected as typed, with or without a closing backslash.
    const wchar_t* folder;
  } cases[] = {
      {L"patch.exe", TRunMode::Interactive, L""},
      {L"patch.exe -update D:\\Tools", TRunMode::Update, L"D:\\Tools"},
      {L"patch.exe -UPDATE D:\\Tools\\", TRunMode::Update, L"D:\\Tools\\"},
      {L"patch.exe -UpDaTe", TRunMode::Update, L""},
      {L"patch.exe -update \"D:\\My Tools\" ignored", TRunMode::Update, L"D:\\My Tools"},
      {L"patch.exe -silent D:\\Tools", TRunMode::Silent, L""},
      {L"patch.exe -SILENT", TRunMode::Silent, L""},
      {L"patch.exe /update D:\\Tools", TRunMode::Interactive, L""},
      {L"patch.exe --update", TRunMode::Interactive, L""},
      {L"patch.exe -update=x", TRunMode::Interactive, L""},
      {L"patch.exe x -update", TRunMode::Interactive, L""},
      {L"patch.exe \"-update \"", TRunMode::Interactive, L""},
      {L"patch.exe -İpdate", TRunMode::Interactive, L""},  // only A to Z are lowered
      {L"patch.exe \"-upd\"ate C:\\", TRunMode::Update, L"C:\\"},
      {L"", TRunMode::Interactive, L""},
      {L"patch.exe \"-silent", TRunMode::Silent, L""},
      {L"patch.exe -update C:\\\xD800x", TRunMode::Update, L"C:\\\xD800x"},  // a name UTF-8 cannot hold
  };
  for (const auto& c : cases) {
    const TRunRequest r = RunRequestFromCommandLine(c.line);
    EXPECT_EQ(r.Mode, c.mode) << c.line;
    EXPECT_EQ(r.Folder, c.folder) << c.line;
  }
}

TEST(RunMode, HostileCommandLinesFallToInteractive) {
  const std::wstring cases[] = {std::wstring(32000, L'x'), L"p " + std::wstring(32000, L'"'), L"p \"\xdfff\xfffe",
                                L"p \x01\x02\x03", L"p " + std::wstring(32000, L' ') + L"-silent"};
  for (const auto& line : cases) {
    const TRunRequest r = RunRequestFromCommandLine(line);
    // The line with 32000 blanks still selects silent, since a run of blanks is one separator.
    EXPECT_EQ(r.Mode, line.ends_with(L"-silent") ? TRunMode::Silent : TRunMode::Interactive);
  }
}
