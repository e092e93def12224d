#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Exceptions.h"
#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

class LangStoreFiles : public testing::Test {
protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lang_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, std::string_view bytes) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  std::filesystem::path dir_;
};

TEST_F(LangStoreFiles, LoadsAnImageFileAndNamesIt) {
  const auto path = Write("Lang_data.lng2", SampleImage().Enciphered());
  TLangStore store(kLocale);
  EXPECT_TRUE(store.LoadFromFile(path));
  EXPECT_EQ(store.LNGFileName, path);
  EXPECT_EQ(store.Items, SampleItems());
}

TEST_F(LangStoreFiles, ShortImageFileKeepsTheFileName) {
  const auto image = SampleImage().Enciphered();
  const auto path = Write("short.lng", std::vector<uint8_t>(image.begin(), image.begin() + 100));
  TLangStore store(kLocale);
  EXPECT_THROW(store.LoadFromFile(path), EReadError);
  EXPECT_EQ(store.LNGFileName, path);
}

TEST_F(LangStoreFiles, MissingFilesLeaveTheStoreUnchanged) {
  TLangStore store(kLocale);
  store.LNGFileName = "before";
  const auto missing = (dir_ / "missing.lng").string();
  EXPECT_THROW(store.LoadFromFile(missing), EFOpenError);
  EXPECT_FALSE(store.LoadFromFile2(missing));
  EXPECT_FALSE(store.LoadFromFile2(dir_.string()));  // a folder is no file
  EXPECT_EQ(store.LNGFileName, "before");
  EXPECT_EQ(store.Head, TInfoHeader{});
}

TEST_F(LangStoreFiles, TextFileLoadsAndFailureKeepsTheName) {
  TLangStore store(kLocale);
  const auto good = Write("good.lng", "|||BlockName=Item\nItemID=1\nItemLCID=2057\nLocalText=\none\n|||\n");
  EXPECT_TRUE(store.LoadFromFile2(good));
  EXPECT_EQ(store.LNGFileName, good);
  EXPECT_EQ(store.Text(1, 2057), "one");
  const auto bad = Write("bad.lng", "|||BlockName=Item\nItemID=one\n");
  int line = 0;
  EXPECT_THROW(store.LoadFromFile2(bad, &line), EConvertError);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(store.LNGFileName, bad);
  EXPECT_EQ(store.Items.size(), 2u);
}

TEST_F(LangStoreFiles, TextFormIsKnownByItsFirstFourBytes) {
  const std::pair<std::string_view, bool> cases[] = {{"|||BlockName=Header", true},
                                                     {"\xEF\xBB\xBF|||BlockName=Header", true},
                                                     {"|||b", false},
                                                     {"|||", false},
                                                     {"", false},
                                                     {"\xEF\xBB\xBF", false},
                                                     {"\xEF\xBB\xBF=", false}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(IsTextLangFile(Write("f", bytes)), text) << bytes;
  EXPECT_THROW(IsTextLangFile((dir_ / "missing").string()), EFOpenError);
}
}  // namespace
