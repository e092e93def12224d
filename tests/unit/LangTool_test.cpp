/*
 * Runs the language tool's commands inside the test process, on files written to a temporary
 * folder, and compares exit code, standard output and standard error. Run hands RunLangTool two
 * temporary streams and leaves their text in out_ and err_, which the next Run replaces, so a test
 * must look at them before it runs another command. The expected codes are 0 for success, 1 for a
 * file that cannot be handled or a check that warns, and 2 for arguments the tool cannot use.
 */
#include "tools/langtool/LangTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "installer/TextIds.h"
#include "tests/unit/TempFolderTest.h"

namespace {
class LangTool : public TempFolderTest {
protected:
  // Runs a command; its output and errors land in out_ and err_.
  int Run(std::vector<std::string> args) {
    // std::tmpfile opens for binary update, so "\r\n" reaches out_ unchanged on every platform,
    // and the file vanishes when Drain closes it.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int code = RunLangTool(args, out, err);
    out_ = Drain(out);
    err_ = Drain(err);
    return code;
  }

  // Hold the last Run only, and both are replaced even when a command wrote nothing, so an empty
  // err_ does mean a silent run.
  std::string out_, err_;

private:
  static std::string Drain(FILE* f) {
    // The stream has only been written from its start, so its position is its length. It has to be
    // taken before the rewind, which sets it to 0; the rewind is also what allows reading after
    // writing on one stream.
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    // Cuts the text to what was really read, so a short read leaves no trailing NULs for ends_with
    // to trip over.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
  }
};

// Two of the program's texts, one of them in a second language.
const char kTwoLanguages[] =
    "|||BlockName=Header\r\nApplicationName=test\r\nAllowedLCIDs=2057,1045\r\n\r\n"
    "|||BlockName=Item\r\nItemID=685903231\r\nItemLCID=2057\r\nLocalText=\r\none\r\n|||\r\n"
    "|||BlockName=Item\r\nItemID=41378447\r\nItemLCID=2057\r\nLocalText=\r\ntwo\r\n|||\r\n"
    "|||BlockName=Item\r\nItemID=685903231\r\nItemLCID=1045\r\nLocalText=\r\njeden\r\n|||\r\n";

// The round trip is judged on the images: the text that comes back may be laid out differently
// from the source, but it has to compile to the same bytes.
TEST_F(LangTool, CompileThenDecompileGivesTheSameRecords) {
  const auto source = Write("texts.lng", kTwoLanguages);
  ASSERT_EQ(Run({"compile", source, Path("texts.img")}), 0) << err_;
  // Shows that compile really changed the form; a plain copy of the source would pass the
  // comparisons below.
  EXPECT_FALSE(Read(Path("texts.img")).starts_with("|||"));
  ASSERT_EQ(Run({"decompile", Path("texts.img"), Path("back.lng")}), 0) << err_;
  ASSERT_EQ(Run({"compile", Path("back.lng"), Path("again.img")}), 0) << err_;
  EXPECT_EQ(Read(Path("again.img")), Read(Path("texts.img")));
  ASSERT_EQ(Run({"decompile", source, Path("direct.lng")}), 0) << err_;
  EXPECT_EQ(Read(Path("direct.lng")), Read(Path("back.lng")));
}

TEST_F(LangTool, CheckNamesEveryWindowsLanguageAndWarnsAboutGaps) {
  const auto source = Write("texts.lng", kTwoLanguages);
  // A warning alone makes check exit with 1, though the file can be read.
  ASSERT_EQ(Run({"check", source}), 1) << err_;
  EXPECT_NE(out_.find("3 items, 0 item definitions, 2 allowed languages"), std::string::npos) << out_;
  EXPECT_NE(out_.find(source + ": line 11: warning: text 41378447 is missing in 1045 Polish (Poland), which the "
                               "file has: 2057 English (United Kingdom) stands in for it\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("text 41378447 lacks language 1045"), std::string::npos) << out_;
  // This text is given in both 2057 and 1045, so it must not be listed among the gaps.
  EXPECT_EQ(out_.find("text 685903231 lacks"), std::string::npos) << out_;
  EXPECT_TRUE(out_.ends_with("1 warning\n")) << out_;

  // A language the program does not ship is named as well; one in the header without texts is told.
  const auto czech = Write("czech.lng",
                           "|||BlockName=Header\nAllowedLCIDs=2057,1029,1043\n"
                           "|||BlockName=Item\nItemID=41378447\nItemLCID=2057\nLocalText=\nCopying\n|||\n"
                           "|||BlockName=Item\nItemID=41378447\nItemLCID=1029\nLocalText=\nKop\xC3\xADrov\xC3\xA1n\xC3\xAD\n|||\n");
  // 1043 stands in the header but has no text at all, which is no gap: gaps are counted only
  // against languages that occur in the items, so the exit code stays 0.
  ASSERT_EQ(Run({"check", czech}), 0) << out_ << err_;
  EXPECT_NE(out_.find("allowed languages (header):\n  2057  English (United Kingdom)\n  1029  Czech (Czech Republic)\n"
                      "  1043  Dutch (Netherlands) (no texts)\n"),
            std::string::npos)
      << out_;
  // The header's list has " (header)" before its colon, so this can match only the list of
  // languages that have texts, where 1043 is left out.
  EXPECT_NE(out_.find("languages:\n  2057  English (United Kingdom)\n  1029  Czech (Czech Republic)\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("every text is in every language"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("warning"), std::string::npos) << out_;
}

// As the program looks a text up: in the language asked for, else in
// English (United Kingdom), else the identifier.
TEST_F(LangTool, TextAnswersAsTheProgramDoes) {
  // Text 7 exists in 1045 only, which leaves no English text to fall back on.
  const auto source = Write("texts.lng", std::string(kTwoLanguages) +
                                             "|||BlockName=Item\r\nItemID=7\r\nItemLCID=1045\r\nLocalText=\r\n"
                                             "pierwsza\r\ndruga\r\n|||\r\n");
  // Text 7 asked for in 2057 gives its identifier padded to ten digits, although a 1045 text
  // exists: the fallback goes to English and to no other language. The line break inside a text is
  // kept, while the one before the closing "|||" is not part of it.
  const struct {
    const char* id;
    const char* lcid;
    std::string text;
  } cases[] = {
      {"685903231", "1045", "jeden"},        {"685903231", "2057", "one"},
      {"41378447", "1045", "two"},           {"7", "1045", "pierwsza\r\ndruga"},
      {"7", "2057", "0000000007"},           {"12", "1045", "0000000012"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"text", source, c.id, c.lcid}), 0) << err_;
    EXPECT_EQ(out_, c.text + "\n") << c.id << " " << c.lcid;
  }
  // An identifier that is not a number is a wrong use of the command, hence 2 and not 1.
  EXPECT_EQ(Run({"text", source, "one", "1045"}), 2);
  EXPECT_NE(err_.find("must both be numbers"), std::string::npos) << err_;
}

TEST_F(LangTool, CheckWarnsAboutBrokenTextsByLineAndExitsOne) {
  const auto source = Write("texts.lng",
                            "|||BlockName=Header\nAllowedLCIDs=2057,1031\n"
                            "|||BlockName=Item\nItemID=685903231\nItemLCID=2057\nLocalText=\ndone\n"
                            "|||BlockName=Item\nItemID=41378447\nItemLCID=2057\nLocalText=\nsucc\xE8s\n|||\n"
                            "|||BlockName=Item\nItemID=685903231\nItemLCID=2057\nLocalText=\nagain\n|||\n");
  EXPECT_EQ(Run({"check", source}), 1);
  // Warnings are the result of check and go to standard output; standard error is kept for
  // failures.
  EXPECT_EQ(err_, "");
  const std::string warning = source + ": line ";
  EXPECT_NE(out_.find(warning + "8: warning: a block header inside the text begun on line 6"), std::string::npos)
      << out_;
  // Columns count from 1: "succ" takes 1 to 4, so the byte 0xE8 is at 5.
  EXPECT_NE(out_.find(warning + "12: warning: byte 0xe8 at column 5 is not UTF-8"), std::string::npos) << out_;
  EXPECT_NE(out_.find(warning + "14: warning: text 685903231 in language 2057 is given again (first on line 3)"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("2 items, 0 item definitions, 2 allowed languages"), std::string::npos) << out_;
  EXPECT_NE(out_.find("  1031  German (Germany) (no texts)\n"), std::string::npos) << out_;
  EXPECT_TRUE(out_.ends_with("3 warnings\n")) << out_;

  // Warnings do not stop the other commands: the loader reads such files.
  EXPECT_EQ(Run({"compile", source, Path("texts.img")}), 0) << err_;
}

TEST_F(LangTool, SaysWhatIsWrongWithAFileThatIsNoLanguageFile) {
  std::filesystem::create_directories(Path("folder.lng"));
  // Texts with NULs inside carry their length, since a plain C string would end at the first one:
  // the "MZ" case would shrink from 8 bytes to 3. In the last case no "|||" follows at all, so the
  // open text is an error and not the warning it gives when a later line closes it.
  const struct {
    std::string File;
    std::string Message;
  } cases[] = {
      {Write("empty.lng", ""), "is empty, not a language file"},
      {Write("utf16.lng", std::string_view("\xFF\xFE|\0|\0|\0B\0", 10)),
       "is UTF-16 text, not a language file: save it as UTF-8"},
      {Path("folder.lng"), "is a folder, not a language file"},
      {Write("patch.exe", std::string_view("MZ\x90\0\3\0\0\0", 8)), "is a program, not a language file"},
      {Write("comment.lng", "; texts\n|||BlockName=Item\n"),
       "is not a language file: a language file in the text form begins with \"|||BlockName=\" on its first "
       "line (after an optional UTF-8 byte-order mark), and its first line is \"; texts\""},
      {Write("open.lng", "|||BlockName=Item\nItemID=1\nItemLCID=2057\nLocalText=\nOne\n"),
       "line 4: the text begun on this line runs to the end of the file: its closing \"|||\" line is missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"check", c.File}), 1);
    EXPECT_EQ(err_, c.File + ": " + c.Message + "\n");
    // Both commands have to refuse the file with the same message.
    EXPECT_EQ(Run({"compile", c.File, Path("out.img")}), 1);
    EXPECT_EQ(err_, c.File + ": " + c.Message + "\n");
  }
}

// Help that was asked for is a success on standard output, whereas the usage text after an unknown
// command goes to standard error with code 2.
TEST_F(LangTool, HelpGoesToStandardOutput) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(out_.starts_with("usage:")) << out_;
  EXPECT_NE(out_.find("exit codes"), std::string::npos) << out_;
  EXPECT_EQ(err_, "");
}

TEST_F(LangTool, FailuresNameTheFileAndLine) {
  const auto bad = Write("bad.lng", "|||BlockName=Item\nItemID=1\nItemLCID=x\n");
  EXPECT_EQ(Run({"check", bad}), 1);
  EXPECT_EQ(err_, bad + ": line 3: 'x' is not a valid integer value\n");

  // 29 bytes are 18 for the first line and 11 for the second, counting the NUL. The message must
  // repeat the value whole, NUL included, and not stop at it.
  const auto zero = Write("zero.lng", std::string_view("|||BlockName=Item\nItemID=a\0b\n", 29));
  EXPECT_EQ(Run({"check", zero}), 1);
  EXPECT_EQ(err_, zero + ": line 2: " + std::string("'a\0b' is not a valid integer value\n", 35));

  // Three bytes that do not begin like the text form are tried as an image, which ends too early;
  // the reader's own error is quoted in brackets.
  const auto shortImage = Write("short.img", "\x01\x02\x03");
  EXPECT_EQ(Run({"check", shortImage}), 1);
  EXPECT_EQ(err_, shortImage +
                      ": is not a language file: it neither begins like the text form (\"|||B\", or a UTF-8 "
                      "byte-order mark and \"|\") nor reads as a whole enciphered image (Stream read error)\n");

  EXPECT_EQ(Run({"check", Path("missing")}), 1);
  EXPECT_TRUE(err_.starts_with(Path("missing") + ": Cannot open file")) << err_;

  // The source is valid here, so the failure can only come from the output path, whose folder does
  // not exist.
  EXPECT_EQ(Run({"compile", Write("ok.lng", kTwoLanguages), Path("no/such/folder/out.img")}), 1);
  EXPECT_NE(err_.find("Cannot create file"), std::string::npos) << err_;

  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_NE(err_.find("usage:"), std::string::npos);
}
}  // namespace
