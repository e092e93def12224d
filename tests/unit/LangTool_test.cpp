#include "tools/langtool/LangTool.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/unit/TempFolder.h"

namespace {
class LangTool : public TempFolderTest {
protected:
  // Runs a command; its output and errors land in out_ and err_.
  int Run(std::vector<std::string> args) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const int code = RunLangTool(args, out, err);
    out_ = Drain(out);
    err_ = Drain(err);
    return code;
  }

  std::string out_, err_;

private:
  static std::string Drain(FILE* f) {
    std::string text(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
  }
};

const char kTwoLanguages[] =
    "|||BlockName=Header\r\nApplicationName=test\r\nAllowedLCIDs=2057,1045\r\n\r\n"
    "|||BlockName=Item\r\nItemID=1\r\nItemLCID=2057\r\nLocalText=\r\none\r\n|||\r\n"
    "|||BlockName=Item\r\nItemID=2\r\nItemLCID=2057\r\nLocalText=\r\ntwo\r\n|||\r\n"
    "|||BlockName=Item\r\nItemID=1\r\nItemLCID=1045\r\nLocalText=\r\njeden\r\n|||\r\n";

TEST_F(LangTool, CompileThenDecompileGivesTheSameRecords) {
  const auto source = Write("texts.lng", kTwoLanguages);
  ASSERT_EQ(Run({"compile", source, Path("texts.img")}), 0) << err_;
  EXPECT_FALSE(Read(Path("texts.img")).starts_with("|||"));
  ASSERT_EQ(Run({"decompile", Path("texts.img"), Path("back.lng")}), 0) << err_;
  ASSERT_EQ(Run({"compile", Path("back.lng"), Path("again.img")}), 0) << err_;
  EXPECT_EQ(Read(Path("again.img")), Read(Path("texts.img")));
  ASSERT_EQ(Run({"decompile", source, Path("direct.lng")}), 0) << err_;
  EXPECT_EQ(Read(Path("direct.lng")), Read(Path("back.lng")));
}

TEST_F(LangTool, CheckListsLanguagesAndGaps) {
  const auto source = Write("texts.lng", kTwoLanguages);
  ASSERT_EQ(Run({"check", source}), 0) << err_;
  EXPECT_NE(out_.find("3 items, 0 item definitions, 2 allowed languages"), std::string::npos) << out_;
  EXPECT_NE(out_.find("2057  English (United Kingdom) - English"), std::string::npos) << out_;
  EXPECT_NE(out_.find("1045  Polish (Poland) - polski"), std::string::npos) << out_;
  EXPECT_NE(out_.find("text 2 lacks language 1045"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("text 1 lacks"), std::string::npos) << out_;
}

TEST_F(LangTool, FailuresNameTheFileAndLine) {
  const auto bad = Write("bad.lng", "|||BlockName=Item\nItemID=1\nItemLCID=x\n");
  EXPECT_EQ(Run({"check", bad}), 1);
  EXPECT_EQ(err_, bad + ": line 3: 'x' is not a valid integer value\n");

  const auto zero = Write("zero.lng", std::string_view("|||BlockName=Item\nItemID=a\0b\n", 29));
  EXPECT_EQ(Run({"check", zero}), 1);
  EXPECT_EQ(err_, zero + ": line 2: " + std::string("'a\0b' is not a valid integer value\n", 35));

  const auto shortImage = Write("short.img", "\x01\x02\x03");
  EXPECT_EQ(Run({"check", shortImage}), 1);
  EXPECT_EQ(err_, shortImage + ": Stream read error\n");

  EXPECT_EQ(Run({"check", Path("missing")}), 1);
  EXPECT_TRUE(err_.starts_with(Path("missing") + ": Cannot open file")) << err_;

  EXPECT_EQ(Run({"compile", Write("ok.lng", kTwoLanguages), Path("no/such/folder/out.img")}), 1);
  EXPECT_NE(err_.find("Cannot create file"), std::string::npos) << err_;

  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_NE(err_.find("usage:"), std::string::npos);
}
}  // namespace
