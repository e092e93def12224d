/*
 * Checks the reader of the text form, from splitting a line into key and value up to whole files,
 * date-times and failed loads. LoadTextForm takes the lines in order: a block header opens a
 * record, the keys after it fill that record, and a value of several lines runs to a "|||" line.
 * Records are added to those already in the store, and the header's counts are set once the whole
 * text has been read. The tests therefore look at leftovers and old counts as well as at new
 * values.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"
#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

// Lines joined with CR LF, and a final one.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) text.append(line).append("\r\n");
  return text;
}

TEST(LangTextReader, KeyAndValueSplitAtTheFirstEquals) {
  EXPECT_EQ(KeyOfLine("a=b=c"), "a");
  EXPECT_EQ(ValueOfLine("a=b=c"), "b=c");
  // Blanks on either side belong to the key and the value. A key written with a blank before the
  // equals sign is thus a different key, as "ItemID =9" shows further down.
  EXPECT_EQ(KeyOfLine(" k =v "), " k ");
  EXPECT_EQ(ValueOfLine(" k =v "), "v ");
  EXPECT_EQ(KeyOfLine("=v"), "");
  EXPECT_EQ(ValueOfLine("k="), "");
  // A line without an equals sign gives the same empty key as "=v", so neither can name a field.
  EXPECT_EQ(KeyOfLine("no equals"), "");
  EXPECT_EQ(ValueOfLine("no equals"), "");
}

TEST(LangTextReader, ReadsEveryKeyOfTheThreeBlocks) {
  TLangStore store(kLocale);
  // Besides plain values, the lines hold cases that must leave no trace: a key before the first
  // block, RandomSeed, which is no key of the text form, and text on the same line as a key whose
  // value takes several lines. The bytes in front of the Item header do not keep it from being
  // recognized.
  store.LoadTextForm(Lines({
      "ApplicationName=before any block",
      "|||BlockName=Header",
      "ApplicationName=Orvel =app",
      "ApplicationVersion=6.0.1.5",
      "CreationTime=2021-03-05 10:20:30",
      "CreatedInLCID=$809",
      "CreatedOnToolVer=1.2.3.4",
      "LastSavedTime=2021-03-06 00:00:00",
      "LastEditedInLCID=-1",
      "LastEditedOnToolVer=1.2.3",
      "DesignedForMinToolVer=1.x.3.4",
      "DesignedForMaxToolVer=1.0.65535.65535",
      "MinEditDatePermission=1979-12-11 00:00:00",
      "MaxEditDatePermission=2009-12-03 00:00:00",
      "AllowUseInApp=257",
      "MinVerOfApp=6.0.0.0",
      "MaxVerOfApp=70000.0.0.1",
      "AllowedLCIDs=1033, 2057 ,x,,1033,",
      "RandomSeed=5",
      "",
      "|||BlockName=ItemDef",
      "ID=100",
      "CreationTime=1899-12-30 12:00:00",
      "ReadOnly=1",
      "Hidden=0x1FF",
      "Mask=##",
      "ParentID=7",
      "MaxLength=80",
      "DescLCID=2057",
      "DescLangAnsiCP=1252",
      "DescIntComponentType=3",
      "DescComponentType=dropped",
      "label",
      "|||",
      "DescComment=",
      "two",
      "lines",
      "|||",
      "Reserved1=1",
      "Reserved2=2",
      "\xC4\x8F\xC2\xBB\xC5\xBC|||BlockName=Item",
      "ItemID=100",
      "ItemLCID=2057",
      "ItemAnsiCP=1250",
      "LocalText=dropped",
      "first",
      "",
      "second",
      "|||",
      "ReadOnly=2",
      "Hidden=3",
      "LastEditTime=1899-12-29 06:00:00",
      "ClientLCID=1033",
  }));
  const TInfoHeader& h = store.Head;
  EXPECT_EQ(h.ApplicationName, "Orvel =app");
  EXPECT_EQ(h.ApplicationVersion, (TVersion{5, 1, 0, 6}));
  // 2021-03-05 is day 44260 counted from 1899-12-30, and the time is added as a fraction of 86400
  // seconds.
  EXPECT_DOUBLE_EQ(h.CreationTime, 44260.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0);
  EXPECT_EQ(h.CreatedInLCID, 0x809u);
  // -1 is accepted and wraps to the highest 32-bit value.
  EXPECT_EQ(h.LastEditedInLCID, 0xFFFFFFFFu);
  EXPECT_EQ(h.LastEditedOnToolVer, TVersion{});                // three pieces: nothing
  EXPECT_EQ(h.DesignedForMinToolVer, (TVersion{0, 0, 0, 1}));  // stops at the bad piece
  EXPECT_DOUBLE_EQ(h.MinEditDatePermission, 29200.0);
  EXPECT_DOUBLE_EQ(h.MaxEditDatePermission, 40150.0);
  // Numbers too large for their field keep the low bits: 257 - 256 = 1 here, 0x1FF becomes 0xFF in
  // the definition's Hidden, and 70000 - 65536 = 4464 in the version below.
  EXPECT_EQ(h.AllowUseInApp, 1);
  EXPECT_EQ(h.MaxVerOfApp, (TVersion{1, 0, 0, 4464}));
  EXPECT_EQ(h.RandomSeed, 0u);
  // Blanks around a number are dropped, "x" and the empty pieces are skipped, and the second 1033
  // is kept, so the count is 3.
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{1033, 2057, 1033}));
  EXPECT_EQ(h.ItemsInAllowedLCIDList, 3u);
  EXPECT_EQ(h.ItemsDefsInStore, 1u);
  EXPECT_EQ(h.ItemsInStore, 1u);

  const TLangItemDefinitionRecord def{0,    100,  0.5, 1,       0xFF,           "##", 7, 80,
                                      2057, 1252, 3,   "label", "two\r\nlines", 1,    2};
  ASSERT_EQ(store.ItemsDef.size(), 1u);
  EXPECT_EQ(store.ItemsDef[0], def);
  // ItemAnsiCP=1250 stands before LocalText, and reading the text sets the code page to 65001. The
  // edit time is day -1 with a quarter day for 06:00, written -1.25 because the fraction counts
  // forward from the day even below zero.
  const TLangItemRecord item{100, 2057, 65001, "first\r\n\r\nsecond", 2, 3, -1.25, 1033};
  EXPECT_EQ(store.Items, std::vector<TLangItemRecord>{item});
  EXPECT_EQ(store.Text(100, 2057), "first\r\n\r\nsecond");
}

TEST(LangTextReader, LineBreaksByteOrderMarkAndOddLines) {
  TLangStore store(kLocale);
  // Mixes CR, LF and CR LF as line ends. Inside LocalText a block header is plain text, so the
  // ItemLCID after the closing line still belongs to the same item and replaces 2057.
  store.LoadTextForm(
      "\xEF\xBB\xBF|||BlockName=Item\rItemID=1\nItemLCID=2057\r\nno equals\n=starts with equals\n"
      "ItemID =9\nLocalText=\n|||BlockName=Header\n|||\nItemLCID=1031\n");
  ASSERT_EQ(store.Items.size(), 1u);
  EXPECT_EQ(store.Items[0].ItemID, 1u);
  EXPECT_EQ(store.Items[0].LocalText, "|||BlockName=Header");
  EXPECT_EQ(store.Items[0].ItemLCID, 1031u);  // the block did not change

  TLangStore other(kLocale);
  // LocalText means nothing in a Header block. Were it to open a text there, that text would run
  // to the "|||" near the end and no item would be made. "Item " with a blank is no block name, so
  // ItemID=5 is lost. ItemAnsiCP comes after LocalText this time and therefore stands.
  other.LoadTextForm(Lines({"|||BlockName=Header", "LocalText=", "|||BlockName=Item ", "ItemID=5",
                            "|||BlockName=Item", "LocalText=", "|||", "ItemAnsiCP=1252"}));
  ASSERT_EQ(other.Items.size(), 1u);
  EXPECT_EQ(other.Items[0].ItemID, 0u);
  EXPECT_EQ(other.Items[0].LocalText, "");
  EXPECT_EQ(other.Items[0].ItemAnsiCP, 1252u);
}

TEST(LangTextReader, DateTimesByFixedPositions) {
  const double expected = 44260.0 + (10 * 3600 + 20 * 60 + 30) / 86400.0;
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2021-03-05 10:20:30"), expected);
  // The characters between the numbers are skipped without being looked at.
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2021-03-05x10.20.30"), expected);
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2021/03/05T10:20: 30"), expected);
  // Positions count UTF-16 units, not bytes: one unit for a hyphen U+2010 or
  // a no-break space, two for a character beyond U+FFFF.
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2021\u201003\u201005\u00A010:20:30"), expected);
  // The seconds take up to four units: "0030" gives 30 and the character behind it is not read. "
  // 30" passes too, while "30.5" in the list below fails as a number.
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2021-03-05 10:20:0030\U0001F600"), expected);
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("0001-01-01 00:00:00"), -693593.0);
  // 2000 is a leap year and 1900 is not, which is why 1900-02-29 is among the bad dates below.
  EXPECT_DOUBLE_EQ(StrToStoreDateTime("2000-02-29 00:00:00"), 36585.0);
  for (const char* bad :
       {"2021-03-05", "2021-02-30 00:00:00", "2021-13-01 00:00:00", "2021-03-05 24:00:00",
        "2021-03-05 10:60:00", "0000-01-01 00:00:00", "2021-03-05 10:20:30.5", "1900-02-29 00:00:00", ""})
    EXPECT_THROW(StrToStoreDateTime(bad), EConvertError) << bad;
  // Half of a pair at a number's position, or bytes that are no UTF-8, fail
  // with a message that is still UTF-8.
  for (const char* bad : {"2021-03-05 10:20\U0001F60030", "2021-03-05 10:20:\xFF", "2021-02-30 00:00:0000\xFF"}) {
    try {
      // In the first text the pair fills the last separator's position and the first of the
      // seconds, so the number begins with half a character.
      StrToStoreDateTime(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      // Cleaning leaves the message as it is, so it was already UTF-8. The bytes searched for next
      // are U+FFFD, which stands in for what could not be converted.
      EXPECT_EQ(SanitizeUtf8(e.what()), e.what());
      EXPECT_NE(std::string(e.what()).find("\xEF\xBF\xBD"), std::string::npos) << e.what();
    }
  }
}

TEST(LangTextReader, FailuresKeepWhatWasAddedAndTellTheLine) {
  TLangStore store(kLocale);
  store.Items.push_back(MakeItem(1, 1));
  store.Head.ItemsInStore = 77;
  int line = -1;
  try {
    store.LoadTextForm(Lines({"|||BlockName=Item", "ItemID=5", "ItemLCID=2057 ", "ItemID=6"}), &line);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'2057 ' is not a valid integer value");
  }
  EXPECT_EQ(line, 3);
  ASSERT_EQ(store.Items.size(), 2u);
  EXPECT_EQ(store.Items[1].ItemID, 5u);
  // The old count stays, since the counts are written after a complete read.
  EXPECT_EQ(store.Head.ItemsInStore, 77u);
  // The item half read can be looked up, with language 0 because its ItemLCID line failed.
  EXPECT_EQ(store.FindItemIndexByIDLCID(5, 0), 1);
}

TEST(LangTextReader, UnclosedValuesAndEmptyFilesFailAsListIndexErrors) {
  // For a text that is not closed the line told is the one where it begins, 2, not the last one of
  // the file. A file with no content fails before any line, hence 0, with or without a byte order
  // mark.
  const std::pair<const char*, int> cases[] = {
      {"|||BlockName=Item\r\nLocalText=\r\nnever closed\r\n", 2}, {"", 0}, {"\xEF\xBB\xBF", 0}};
  for (const auto& [text, failedLine] : cases) {
    TLangStore store(kLocale);
    int line = -1;
    EXPECT_THROW(store.LoadTextForm(text, &line), EListIndexError) << text;
    EXPECT_EQ(line, failedLine);
  }
}

TEST(LangTextReader, LoadingTwiceDoublesRecordsAndLanguages) {
  const std::string text = Lines({"|||BlockName=Header", "AllowedLCIDs=1031", "|||BlockName=Item", "ItemID=1",
                                  "ItemLCID=1031", "LocalText=", "eins", "|||"});
  TLangStore store(kLocale);
  store.LoadTextForm(text);
  store.LoadTextForm(text);
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{1031, 1031}));
  EXPECT_EQ(store.Items.size(), 2u);
  // The count is that of the whole list, not of the records the second load added.
  EXPECT_EQ(store.Head.ItemsInStore, 2u);
  EXPECT_EQ(store.Text(1, 1031), "eins");
}
}  // namespace
