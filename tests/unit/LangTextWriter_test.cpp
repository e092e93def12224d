/*
 * Checks WriteTextForm, mostly by loading its text into a second store and comparing the records.
 * The writer reports values it has to cut, leave out or write in a form that reads back
 * differently, and the helper Warnings collects these messages. The tests cover a full round trip,
 * the conversion between the system's code page and UTF-8, values the text form cannot hold, and
 * the rounding of date-times.
 */
#include <gtest/gtest.h>

#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

// Returns the messages in the order they were reported; the text itself is handed out through the
// pointer, which may be null.
std::vector<std::string> Warnings(const TLangStore& store, std::string* text = nullptr) {
  std::vector<std::string> warnings;
  const std::string written = WriteTextForm(store, [&](const std::string& w) { warnings.push_back(w); });
  if (text) *text = written;
  return warnings;
}

// The image's records survive the trip through the text form, apart from
// what the text form has no keys for.
TEST(LangTextWriter, ImageToTextAndBackKeepsTheRecords) {
  TLangStore image(kLocale);
  image.LoadFromBytes(SampleImage().Enciphered());
  std::string text;
  EXPECT_TRUE(Warnings(image, &text).empty());
  // These four bytes are what IsTextLangFile looks for, so a written file is recognized as text
  // when loaded by its content.
  EXPECT_TRUE(text.starts_with("|||B"));

  TLangStore reread(kLocale);
  reread.LoadTextForm(text);
  TInfoHeader header = image.Head;
  // The seeds and the reserved bytes have no keys and are dropped without a warning. They are
  // cleared in the copies so that all other fields can be compared at once.
  header.RandomSeed = 0;
  header.Reserved = {};
  EXPECT_EQ(reread.Head, header);
  EXPECT_EQ(reread.AllowedLCIDs, image.AllowedLCIDs);
  TLangItemDefinitionRecord def = image.ItemsDef[0];
  def.RandomSeed = 0;
  EXPECT_EQ(reread.ItemsDef, std::vector{def});
  EXPECT_EQ(reread.Items, image.Items);
  // Writing the reread store gives the same text, so nothing shifts with repeated trips.
  EXPECT_EQ(WriteTextForm(reread), text);
}

// The ANSI byte strings are held in the system's code page and the file is
// UTF-8: the reader converts them through the locale seam, the writer back.
// LocalText keeps the file's bytes.
TEST(LangTextWriter, AnsiByteStringsAreConvertedBothWays) {
  const TLocaleTable western(0x0809, TestLocaleRows(), kWesternCodePage);
  // In code page 1252 the accented letter is the byte E9 and the euro sign 80, so two and three
  // UTF-8 bytes shrink to one each.
  const std::string cafe = "Caf\xC3\xA9 \xE2\x82\xAC", ansiCafe = "Caf\xE9 \x80";
  const std::string text = "|||BlockName=Header\r\nApplicationName=" + cafe +
                           "\r\n|||BlockName=ItemDef\r\nMask=" + cafe + "\r\nDescComponentType=\r\n" + cafe +
                           "\r\n|||\r\nDescComment=\r\n" + cafe + "\r\n\xC5\xBC\r\n|||\r\n|||BlockName=Item\r\n" +
                           "LocalText=\r\n" + cafe + "\r\n|||\r\n";
  TLangStore store(western);
  store.LoadTextForm(text);
  EXPECT_EQ(store.Head.ApplicationName, ansiCafe);
  ASSERT_EQ(store.ItemsDef.size(), 1u);
  EXPECT_EQ(store.ItemsDef[0].Mask, ansiCafe);
  EXPECT_EQ(store.ItemsDef[0].DescComponentType, ansiCafe);
  EXPECT_EQ(store.ItemsDef[0].DescComment, ansiCafe + "\r\n?");  // U+017C is not in code page 1252
  ASSERT_EQ(store.Items.size(), 1u);
  EXPECT_EQ(store.Items[0].LocalText, cafe);

  TLangStore reread(western);
  reread.LoadTextForm(WriteTextForm(store));
  EXPECT_EQ(reread.Head.ApplicationName, ansiCafe);
  EXPECT_EQ(reread.ItemsDef, store.ItemsDef);
  EXPECT_EQ(reread.Items, store.Items);
  // The writer converted the strings back to UTF-8, so a store with another code page reads the
  // right characters from the same text.
  TLangStore utf8(kLocale);  // a system whose code page is UTF-8 gets the file's text
  utf8.LoadTextForm(WriteTextForm(store));
  EXPECT_EQ(utf8.Head.ApplicationName, cafe);
  EXPECT_EQ(utf8.ItemsDef[0].Mask, cafe);
}

TEST(LangTextWriter, ReportsWhatTheTextFormCannotCarry) {
  TLangStore store(kLocale);
  store.Head.ApplicationName = "two\nlines";
  store.Head.CreationTime = 1e300;
  // A lone LF would come back as CR LF, and a "|||" line inside a text would end it early.
  // Trailing CR LF pairs survive, so item 3 earns no warning.
  store.Items = {MakeItem(1, 2057, "lone\nbreak"), MakeItem(2, 2057, "a\r\n|||\r\nb"),
                 MakeItem(3, 2057, "fine\r\n\r\n")};
  std::string text;
  const auto warnings = Warnings(store, &text);
  const std::vector<std::string> expected = {
      "Header ApplicationName holds a line break and is cut there",
      "Header CreationTime holds a date-time outside years 1 to 9999 and is left out",
      "Item 1 LocalText holds line breaks or a \"|||\" line that do not read back the same",
      "Item 2 LocalText holds line breaks or a \"|||\" line that do not read back the same",
  };
  EXPECT_EQ(warnings, expected);
  TLangStore reread(kLocale);
  reread.LoadTextForm(text);
  EXPECT_EQ(reread.Head.ApplicationName, "two");
  EXPECT_EQ(reread.Head.CreationTime, 0.0);
  // Item 2 closes at its own "|||" line. The "b" and the closing line after it have no equals
  // sign, so they add nothing and item 3 is read as usual.
  ASSERT_EQ(reread.Items.size(), 3u);
  EXPECT_EQ(reread.Items[2].LocalText, "fine\r\n\r\n");
}

TEST(LangTextWriter, DateTimesRoundToTheSecondAndKeepTheirDay) {
  // The whole part gives the day and the fraction counts forward from it: -1.25 is day -1,
  // 1899-12-29, at 06:00. For -1.9999999 the time is less than a hundredth of a second short of
  // midnight, rounds up to 24:00:00 and moves the day on to 1899-12-30. In the same way -0.9999999
  // starts from day 0 and ends on 1899-12-31.
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {0.0, "1899-12-30 00:00:00"},
      {-1.25, "1899-12-29 06:00:00"},
      {-1.9999999, "1899-12-30 00:00:00"},  // the next midnight is the next day, before 1899-12-30 too
      {-0.9999999, "1899-12-31 00:00:00"},
      {44260.99999999, "2021-03-06 00:00:00"},
      {-693593.0, "0001-01-01 00:00:00"},
      {2958465.5, "9999-12-31 12:00:00"},
  };
  for (const auto& c : cases) {
    TLangStore store(kLocale);
    store.Items = {MakeItem(1, 2057, "", c.Value)};
    std::string text;
    EXPECT_TRUE(Warnings(store, &text).empty()) << c.Text;
    // Searching with the key in front makes sure that the date belongs to this field.
    EXPECT_NE(text.find(std::string("LastEditTime=") + c.Text), std::string::npos) << c.Text;
  }
}
}  // namespace
