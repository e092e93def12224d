// The language file and the INI choice beside a real executable: a copy of
// lang_beside.exe in a fresh folder with a non-ASCII name, run as a process
// of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>

#include "WinTestSupport.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/win32/Files.h"
#include "platform/win32/IniFile.h"
#include "platform/TextUtils.h"

namespace {
const wchar_t kProgram[] = L"lang_beside.exe";
// German (Switzerland): the thread locale of the run.
constexpr uint32_t kThreadLocale = 0x0807;

// A run that never started is left at exit code 0 with no lines, so the code alone does not show
// that the program ran.
struct TRun {
  DWORD ExitCode = 0;
  std::map<std::string, std::string> Lines;  // name -> value

  // A missing name gives a text naming it, so that an absent line is not taken for an empty value.
  std::string Line(const std::string& name) const {
    const auto it = Lines.find(name);
    return it == Lines.end() ? "(no line " + name + ")" : it->second;
  }
};

// Cuts each line at its first colon followed by a space; later ones stay in the value, and a line
// without one is skipped. "file: " gives file an empty value. A repeated name keeps its last
// value, and a last line without a line feed still counts.
std::map<std::string, std::string> NamedLines(const std::string& output) {
  std::map<std::string, std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) lines[line.substr(0, colon)] = line.substr(colon + 2);
    start = end + 1;
  }
  return lines;
}

// What a program writes into the pipe until it ends (the pipe breaks when its
// copy of the writing end closes); a program still writing or running after
// 30 s is ended as a failure.
std::string ReadUntilEnded(HANDLE pipe, HANDLE process) {
  std::string output;
  char chunk[4096];
  const DWORD deadline = GetTickCount() + 30000;
  for (DWORD available = 0, n = 0;;) {
    // Peeking returns at once, where ReadFile on an empty pipe would block and the deadline would
    // never be looked at.
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {  // broken: what is left, then the end
      while (ReadFile(pipe, chunk, sizeof chunk, &n, nullptr) && n > 0) output.append(chunk, n);
      break;
    }
    if (available > 0 && ReadFile(pipe, chunk, sizeof chunk, &n, nullptr)) {
      output.append(chunk, n);
    } else if (GetTickCount() > deadline) {
      ADD_FAILURE() << "the program did not end within 30 s";
      TerminateProcess(process, 1);
      break;
    } else {
      Sleep(5);
    }
  }
  // The pipe can break before the process is gone, and TerminateProcess does not wait either;
  // without this wait the caller could ask for the exit code of a process still running.
  WaitForSingleObject(process, 30000);
  return output;
}

// Runs program with arguments and takes its "name: value" lines.
TRun RunProgram(const std::wstring& program, const std::wstring& arguments) {
  // Makes both ends inheritable; the reading end is taken back below, so that of the two the
  // program gets the writing end alone.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
  const THandle reader(readEnd);
  THandle writer(writeEnd);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = writeEnd;
  // Quoted because the folder's name has spaces, and a string of its own because CreateProcessW
  // may write into the buffer.
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &info)) {
    ADD_FAILURE() << "cannot start " << Narrow(program) << ": " << GetLastError();
    return {};
  }
  const THandle process(info.hProcess), thread(info.hThread);
  writer.reset();  // the pipe ends when the program's copy closes
  const std::string output = ReadUntilEnded(readEnd, process.get());
  TRun run;
  GetExitCodeProcess(process.get(), &run.ExitCode);
  run.Lines = NamedLines(output);
  return run;
}

// A text-form file whose text 1 in English (United Kingdom) is marker.
std::string TextForm(const std::string& marker, bool byteOrderMark = false) {
  return (byteOrderMark ? "\xEF\xBB\xBF" : "") + std::string("|||BlockName=Item\r\nItemID=1\r\nItemLCID=2057\r\n") +
         "LocalText=\r\n" + marker + "\r\n|||\r\n";
}

// The same as an enciphered image.
std::string Image(const std::string& marker) {
  // Uses the id 1 and locale 2057 of TextForm, so that the same lookup finds marker in either
  // form.
  TLangStore store(ShippedLocaleTable());
  store.Items.push_back({1, 2057, 65001, marker, 0, 0, 0, 0});
  const auto bytes = WriteStoreImage(store);
  return {bytes.begin(), bytes.end()};
}

// Each test has its own folder and copy of the program, so no language file or INI carries over to
// the next. The folder's name mixes Polish, a symbol and Japanese, which no single legacy ANSI
// code page holds: a path converted to one on the way would not find the files.
class LangBeside : public testing::Test {
protected:
  void SetUp() override {
    folder_ = temp_.Path() + L"J\u0119zyk \u2603 \u65E5\u672C\\";
    ASSERT_TRUE(ForceDirectories(folder_));
    ASSERT_TRUE(CopyFileW(FixturePath(kProgram).c_str(), (folder_ + kProgram).c_str(), FALSE));
  }

  TRun Run(const std::wstring& arguments) const { return RunProgram(folder_ + kProgram, arguments); }
  std::wstring Beside(const std::wstring& name) const { return folder_ + name; }

  TTempFolder temp_;
  std::wstring folder_;
};

// Both extensions occur with both forms, so the extension cannot be what decides the form. Each
// candidate first stands alone and is deleted after its run, since one left behind could be loaded
// in place of the next.
TEST_F(LangBeside, EachCandidateLoadsInTheFormItsBytesName) {
  const struct {
    const wchar_t* Name;
    std::string Bytes;
  } cases[] = {
      {L"Lang_data.lng2", Image("first")},
      {L"lang\\Lang_data.lng2", TextForm("second", true)},
      {L"Lang_data.lng", TextForm("third")},
      {L"lang\\Lang_data.lng", Image("fourth")},
  };
  for (const auto& c : cases) {
    WriteBytes(Beside(c.Name), c.Bytes);
    const TRun run = Run(L"load");
    EXPECT_EQ(run.Line("loaded"), "true") << Narrow(c.Name);
    EXPECT_EQ(run.Line("file"), Narrow(Beside(c.Name)));
    ASSERT_TRUE(DeleteFileW(Beside(c.Name).c_str()));
  }
  for (size_t i = 0; i < std::size(cases); ++i) WriteBytes(Beside(cases[i].Name), cases[i].Bytes);
  EXPECT_EQ(Run(L"load").Line("text"), "first");  // only the first is loaded
}

TEST_F(LangBeside, NoFileLoadsNothing) {
  CreateDirectoryW(Beside(L"lang").c_str(), nullptr);
  CreateDirectoryW(Beside(L"Lang_data.lng2").c_str(), nullptr);  // a folder is no file
  const TRun run = Run(L"load");
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(run.Line("loaded"), "false");
  EXPECT_EQ(run.Line("file"), "");
  // With nothing loaded, text 1 comes out as its own number, padded to ten digits.
  EXPECT_EQ(run.Line("text"), "0000000001");
}

TEST_F(LangBeside, TheSignatureIsReadWhileAnotherProcessHoldsTheFile) {
  WriteBytes(Beside(L"text.lng"), TextForm("x"));
  WriteBytes(Beside(L"image.lng"), Image("x"));
  // The holders have write access, so a reader can open the files only if its own open shares
  // writing.
  const THolder text(Beside(L"text.lng"), L"rw", L"rw"), image(Beside(L"image.lng"), L"rw", L"rw");
  EXPECT_TRUE(IsTextLangFile(Narrow(Beside(L"text.lng"))));
  EXPECT_FALSE(IsTextLangFile(Narrow(Beside(L"image.lng"))));
}

TEST_F(LangBeside, ChangeLangThenReadLCIDFromINIShareOneFile) {
  // The 1031 read back can come only from the file: the thread locale, 2055, is not in the allowed
  // list, and the fallback is 2057.
  EXPECT_EQ(Run(L"change-lang 1031").Line("changed"), "true");
  EXPECT_EQ(Run(L"read-ini 1045 1031").Line("lcid"), "1031");
  // Written in unsigned decimal, a number above 2147483647 reads back as no
  // number: the thread locale, not allowed, gives way to the fallback.
  EXPECT_EQ(Run(L"change-lang 4294967295").Line("changed"), "true");
  EXPECT_EQ(ReadBytes(Beside(L"lang_beside.INI")), "[Main]\r\nLanguage=4294967295\r\n");
  EXPECT_EQ(Run(L"read-ini 4294967295").Line("lcid"), "2057");
  std::vector<std::wstring> inis;
  WIN32_FIND_DATAW found;
  // The search gives names as stored on disk, so it shows the spelling of whichever call made the
  // file, and that there is just one.
  const HANDLE search = FindFirstFileW(Beside(L"*.ini").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do inis.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(inis, std::vector<std::wstring>{L"lang_beside.INI"});  // made by ChangeLang, found by the other
  EXPECT_EQ(ReadBytes(Beside(L"lang_beside.INI")), "[Main]\r\nLanguage=2057\r\n");
}

// A value that reads as a number is kept if allowed, else replaced by the fallback; with no
// number, the thread locale is tried against the list in the same way. So with 2055 allowed, "-1"
// gives 2057 but an empty value gives 2055, and the non-ASCII value gives 2057 because only 1031
// is allowed there.
TEST_F(LangBeside, ReadLCIDFromINIFallsBackAndWritesTheOutcome) {
  const struct {
    const char* Name;
    std::string Ini;
    std::wstring Allowed;
    uint32_t Chosen;
  } cases[] = {
      {"no file: the thread locale, allowed", "", L"1031 2055", kThreadLocale},
      {"no file, the thread locale not allowed", "", L"1031", FallbackLCID},
      {"not allowed: the fallback, not the thread locale", "[Main]\r\nLanguage=1031\r\n", L"2055", FallbackLCID},
      {"allowed", "[main]\r\nlanguage = 1031\r\n", L"2055 1031", 1031},
      {"empty", "[Main]\r\nLanguage=\r\n", L"2055", kThreadLocale},
      {"$7FFFFFFF", "[Main]\r\nLanguage=$7FFFFFFF\r\n", L"2055", FallbackLCID},
      {"-1", "[Main]\r\nLanguage=-1\r\n", L"2055", FallbackLCID},
      {"huge", "[Main]\r\nLanguage=" + std::string(10000, '1') + "\r\n", L"2055", kThreadLocale},
      {"longer than any first buffer", "[Main]\r\nLanguage=" + std::string(5000, '0') + "1031\r\n", L"1031", 1031},
      {"non-ASCII", "[Main]\r\nLanguage=J\xC4\x99zyk\r\n", L"1031", FallbackLCID},
      {"other sections only", "[Other]\r\nLanguage=1031\r\n", L"1031 2055", kThreadLocale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each run writes its outcome into the INI, so without this the second row would start from
    // the first row's 2055 and not from no file. The result goes unchecked because the first round
    // has nothing to delete.
    DeleteFileW(Beside(L"lang_beside.ini").c_str());
    if (!c.Ini.empty()) WriteBytes(Beside(L"lang_beside.ini"), c.Ini);
    const TRun run = Run(L"read-ini " + c.Allowed);
    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(run.Line("lcid"), std::to_string(c.Chosen));
    EXPECT_EQ(TIniFile(Beside(L"lang_beside.ini")).ReadString(L"Main", L"Language", L""), std::to_wstring(c.Chosen));
  }
}

TEST_F(LangBeside, AnINIThatCannotBeWrittenIsAnErrorNamingIt) {
  // Both spellings name one file on Windows, but each error shows the one its call used: read-ini
  // the lower case, change-lang the upper.
  const std::string ini = Narrow(Beside(L"lang_beside.ini")), INI = Narrow(Beside(L"lang_beside.INI"));
  ASSERT_TRUE(CreateDirectoryW(Beside(L"lang_beside.ini").c_str(), nullptr));  // a folder in its place
  TRun run = Run(L"read-ini 2055");
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_EQ(run.Line("error"), "Unable to write to " + ini);
  EXPECT_EQ(run.Line("lcid"), std::to_string(kThreadLocale));  // set before the write
  run = Run(L"change-lang 1031");
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_EQ(run.Line("error"), "Unable to write to " + INI);
  ASSERT_TRUE(RemoveDirectoryW(Beside(L"lang_beside.ini").c_str()));

  const std::string before = "[Main]\r\nLanguage=1045\r\n";
  WriteBytes(Beside(L"lang_beside.ini"), before);
  {
    // Denies other programs reading as well as writing; the block ends the hold so that ReadBytes
    // can open the file afterwards.
    const THolder holder(Beside(L"lang_beside.ini"), L"r", L"none");  // held without sharing
    run = Run(L"read-ini 1031");
    EXPECT_EQ(run.Line("error"), "Unable to write to " + ini);
    EXPECT_EQ(Run(L"change-lang 1031").Line("error"), "Unable to write to " + INI);
  }
  EXPECT_EQ(ReadBytes(Beside(L"lang_beside.ini")), before);  // nothing half-written
}
}  // namespace
