/*
 * Checks how a TLangStore finds and loads language files: as an image, as text, or in whichever
 * form the first bytes show. The tests write files into a temporary folder, load them and compare
 * the store with SampleItems or with the text written. They also follow LNGFileName, which takes
 * the new path once a file has been opened, even if reading it then fails. The order of the
 * candidate names is tested without a disk, through a fake service that records the names it is
 * asked for.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Exceptions.h"
#include "tests/unit/FakeLangStoreServices.h"
#include "tests/unit/LangTestImage.h"
#include "tests/unit/TempFolderTest.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

class LangStoreFiles : public TempFolderTest {
protected:
  using TempFolderTest::Write;
  // Declaring this overload would hide the inherited Write, which it calls itself, hence the using
  // line above. The view carries its length, so zero bytes in an image reach the file.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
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
  // The sample header alone takes 186 bytes, so 100 bytes end inside it and the read fails before
  // the first item.
  const auto path = Write("short.lng", std::vector<uint8_t>(image.begin(), image.begin() + 100));
  TLangStore store(kLocale);
  EXPECT_THROW(store.LoadFromFile(path), EReadError);
  EXPECT_EQ(store.LNGFileName, path);
}

TEST_F(LangStoreFiles, MissingFilesLeaveTheStoreUnchanged) {
  TLangStore store(kLocale);
  store.LNGFileName = "before";
  const auto missing = Path("missing.lng");
  EXPECT_THROW(store.LoadFromFile(missing), EFOpenError);
  // The two loaders report an absent file differently: LoadFromFile throws, LoadFromFile2 returns
  // false. Neither touches the name or the header.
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

TEST(LangFileCandidates, TheFirstThatExistsInTheirOrder) {
  // Together the rows fix the order: Lang_data.lng2, lang\Lang_data.lng2, Lang_data.lng,
  // lang\Lang_data.lng. The newer extension in the subfolder thus beats the older one in the
  // folder itself. The last row holds near misses: other extensions and a file one folder up.
  const struct {
    std::set<std::string> Present;
    const char* Found;
  } cases[] = {
      {{"D:\\p\\Lang_data.lng2", "D:\\p\\lang\\Lang_data.lng2", "D:\\p\\Lang_data.lng"}, "D:\\p\\Lang_data.lng2"},
      {{"D:\\p\\lang\\Lang_data.lng2", "D:\\p\\Lang_data.lng"}, "D:\\p\\lang\\Lang_data.lng2"},
      {{"D:\\p\\lang\\Lang_data.lng", "D:\\p\\Lang_data.lng"}, "D:\\p\\Lang_data.lng"},
      {{"D:\\p\\lang\\Lang_data.lng"}, "D:\\p\\lang\\Lang_data.lng"},
      {{"D:\\p\\Lang_data.LNG2x", "D:\\p\\lang_data.lng3", "D:\\Lang_data.lng"}, ""},
  };
  for (const auto& c : cases) {
    TFakeLangStoreServices files;
    for (const auto& name : c.Present) files.Files[name] = {};
    EXPECT_EQ(FindLangFile("D:\\p\\", files), c.Found);
    // The last name asked for is the one found, or the fourth candidate when the search ran
    // through them all.
    EXPECT_EQ(files.Asked.back(), c.Found[0] ? c.Found : "D:\\p\\lang\\Lang_data.lng");  // none asked after it
  }
}

TEST_F(LangStoreFiles, AFolderLoadsItsFileInTheFormItsBytesName) {
  TLangStore store(kLocale);
  store.LNGFileName = "before";
  EXPECT_FALSE(store.LoadLangFileIn(dir_.string() + "/"));  // nothing there: untouched
  EXPECT_EQ(store.LNGFileName, "before");

  const auto text = Write("Lang_data.lng", "|||BlockName=Item\nItemID=1\nItemLCID=2057\nLocalText=\none\n|||\n");
  EXPECT_TRUE(store.LoadLangFileIn(dir_.string() + "/"));
  EXPECT_EQ(store.LNGFileName, text);
  EXPECT_EQ(store.Text(1, 2057), "one");

  const auto image = Write("Lang_data.lng2", SampleImage().Enciphered());  // now first in order
  TLangStore other(kLocale);
  EXPECT_TRUE(other.LoadLangFileIn(dir_.string() + "/"));
  EXPECT_EQ(other.LNGFileName, image);
  EXPECT_EQ(other.Items, SampleItems());

  // Replaces the image under the same name. The bytes "|||B" choose the text form, and as the line
  // is no known block header, the load succeeds with no items.
  Write("Lang_data.lng2", "|||B and nothing more");  // the name does not decide the form
  TLangStore third(kLocale);
  EXPECT_TRUE(third.LoadLangFileIn(dir_.string() + "/"));
  EXPECT_TRUE(third.Items.empty());
}

TEST_F(LangStoreFiles, TextFormIsKnownByItsFirstFourBytes) {
  // The mark is "|||B" with a capital B, after an optional UTF-8 byte order mark that does not
  // count among the four bytes.
  const std::pair<std::string_view, bool> cases[] = {{"|||BlockName=Header", true},
                                                     {"\xEF\xBB\xBF|||BlockName=Header", true},
                                                     {"|||b", false},
                                                     {"|||", false},
                                                     {"", false},
                                                     {"\xEF\xBB\xBF", false},
                                                     {"\xEF\xBB\xBF=", false}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(IsTextLangFile(Write("f", bytes)), text) << bytes;
  EXPECT_THROW(IsTextLangFile(Path("missing")), EFOpenError);
}
}  // namespace
