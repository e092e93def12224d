/*
 * Runs LintTextForm and NotLanguageFileReason over small language files held in memory. The table
 * from LintCases feeds two tests: one compares the lint's warnings with the expected ones by
 * position, the other loads the same texts into a TLangStore to show that the loader accepts them
 * without throwing. A further test writes a filled store with WriteTextForm and expects the lint
 * to stay silent on the result. The last one gives NotLanguageFileReason the opening bytes of
 * various kinds of file.
 */
#include "tools/langtool/LangLint.h"

#include <gtest/gtest.h>

#include <array>

#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "tools/langtool/LangFileKind.h"

namespace {
// The text identifiers the cases take for the program's own.
constexpr std::array<uint32_t, 4> kShown{1, 2, 7, 16};

// Lines joined with CR LF, and a final one.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) text.append(line).append("\r\n");
  return text;
}

// A warning expected on a line, told by a piece of its message.
struct TExpected {
  // Counted from 1, so adding or removing a line in a case's File shifts the numbers expected
  // after it.
  size_t Line;
  std::string_view Part;
};

// Warnings has to list all that the lint returns, in its order, because the test pairs the two
// lists by index. Where one line earns several warnings, their order among themselves counts too.
struct TLintCase {
  const char* Name;
  std::string File;
  std::vector<TExpected> Warnings;
};

// Built on the first call and then shared by the tests. Two tests take entries by position: index
// 5 has to stay "an item given twice" and index 0 a file that loads, so a new case is best added
// at the end.
const std::vector<TLintCase>& LintCases() {
  // Some numbers to follow. "$10" is hexadecimal 16, so the clean file gives text 16 in both 1036
  // and 2057. ItemID=0x1 is 1 again, which makes the second item a repeat. "termin" takes columns
  // 1 to 6, hence the bad byte at column 7. ItemID=-5 wraps to 4294967296 - 5 = 4294967291. A
  // literal such as "termin\xE9" "e" is split because a hex escape would otherwise take the
  // following "e" as one more digit.
  static const std::vector<TLintCase> cases{
      {"clean",
       Lines({"\xEF\xBB\xBF|||BlockName=Header", "AllowedLCIDs=2057, 1036,", "",
              "\xC4\x8F\xC2\xBB\xC5\xBC|||BlockName=Item", "ItemID=$10", "ItemLCID=1036", "LocalText=",
              "Termin\xC3\xA9\xC3\xA9", "", "a line = with an equals sign", "|||", "|||BlockName=Item", "ItemID=16",
              "ItemLCID=2057", "LocalText=", "Done: 100% (5 % more)", "|||"}),
       {}},
      {"a forgotten closing line swallows the next item",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=1036", "LocalText=", "Un", "|||BlockName=Item",
              "ItemID=2", "ItemLCID=1036", "LocalText=", "Deux", "|||"}),
       {{6, "a block header inside the text begun on line 4"}}},
      {"a closing line with a blank after it",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=1036", "LocalText=", "Un", "||| ", "|||"}),
       {{6, "\"||| \" does not end the text begun on line 4"}}},
      {"text on the LocalText line itself",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=1036", "LocalText=Un", "|||"}),
       {{4, "the text after \"LocalText=\" is dropped"}, {4, "the text is empty"}}},
      {"Latin-1 bytes",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=1036", "LocalText=", "termin\xE9" "e avec succ\xE8s",
              "|||"}),
       {{5, "byte 0xe9 at column 7 is not UTF-8"}}},
      {"an item given twice",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=1036", "LocalText=", "Un", "|||", "|||BlockName=Item",
              "ItemLCID=1036", "ItemID=0x1", "LocalText=", "Une", "|||"}),
       {{7, "text 1 in language 1036 is given again (first on line 1): the first wins"}}},
      {"a misspelled key",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCD=1036", "LocalText=", "Un", "|||"}),
       {{1, "the item has no ItemLCID: it is stored in language 0"},
        {3, "unknown key \"ItemLCD\" in the Item block is ignored (did you mean \"ItemLCID\"?)"}}},
      {"misspelled block names",
       Lines({"|||BlockName=Itme", "ItemID=1", "Bogus=1", "|||BlockName=Item ", "|||BlockName=Header",
              "ApplicationNam=x"}),
       {{1, "unknown block name \"Itme\": the block and its lines are ignored (did you mean \"Item\"?)"},
        {4, "unknown block name \"Item \""},
        {6, "(did you mean \"ApplicationName\"?)"}}},
      {"languages that are none",
       Lines({"|||BlockName=Header", "AllowedLCIDs=2057,70000,x,1024", "CreatedInLCID=0", "LastEditedInLCID=-1",
              "|||BlockName=Item", "ItemID=1", "ItemLCID=70000", "LocalText=", "|||", "|||BlockName=Item",
              "ItemID=1", "ItemLCID=0", "LocalText=", "|||"}),
       {{2, "AllowedLCIDs 70000 carries a sort order"},
        {2, "AllowedLCIDs: \"x\" is not a number and is skipped"},
        {2, "AllowedLCIDs 1024 names no language"},
        {4, "LastEditedInLCID -1 is not a Windows locale identifier"},
        {7, "ItemLCID 70000 carries a sort order (above 65535)"},
        {8, "the text is empty"},
        {12, "ItemLCID 0 names no language"},
        {13, "the text is empty"}}},
      {"a negative text identifier",
       Lines({"|||BlockName=Item", "ItemID=-5", "ItemLCID=1036", "LocalText=", "x", "|||"}),
       {{1, "text 4294967291 is none the program shows: its texts are 1, 2, 7, 16"},
        {2, "ItemID -5 is negative: the text is stored under 4294967291"}}},
      {"what a translator adds or leaves out",
       Lines({"|||BlockName=Item", "ItemID=1", "ItemLCID=2057", "LocalText=", "Cannot delete %s", "|||",
              "|||BlockName=Item", "ItemID=1", "ItemLCID=1029", "LocalText=", " ", "", "|||",
              "|||BlockName=Item", "ItemID=2", "ItemLCID=2057", "LocalText=", "Failed (%-3ld), 100%%", "|||",
              "|||BlockName=Item", "ItemID=99", "ItemLCID=4242", "LocalText=", "x", "|||"}),
       {{1, "text 1 is missing in 4242, which the file has: 2057 English (United Kingdom) stands in for it"},
        {5, "\"%s\" shows as it stands: the program fills nothing into its texts"},
        {10, "the text is empty"},
        {14, "text 2 is missing in 1029 Czech (Czech Republic), 4242, which the file has"},
        {18, "\"%-3ld\" shows as it stands"},
        {20, "text 99 is none the program shows"},
        {20, "text 99 is missing in 2057 English (United Kingdom), 1029 Czech (Czech Republic), which"},
        {22, "ItemLCID 4242 is no Windows language"}}},
      {"keys outside any block and an empty item",
       Lines({"ItemID=1", "|||BlockName=Item"}),
       {{1, "\"ItemID\" comes before the first block header and is ignored"},
        {2, "the item has no ItemID"},
        {2, "the item has no ItemLCID"},
        {2, "the item has no LocalText"}}},
  };
  return cases;
}

TEST(LangLint, WarnsAboutWhatLoadsButWasNotMeant) {
  for (const auto& c : LintCases()) {
    SCOPED_TRACE(c.Name);
    const auto warnings = LintTextForm(c.File, kShown);
    // The loop below indexes c.Warnings by the same i, so unequal counts have to end the test
    // here. The first message is printed as a hint, and the check for an empty list keeps front()
    // from being called on nothing.
    ASSERT_EQ(warnings.size(), c.Warnings.size()) << (warnings.empty() ? "" : warnings.front().Message);
    for (size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].Line, c.Warnings[i].Line) << warnings[i].Message;
      // Looks for a piece of the message, so a case can pin the part that matters and leave the
      // rest of the wording free.
      EXPECT_NE(warnings[i].Message.find(c.Warnings[i].Part), std::string::npos) << warnings[i].Message;
    }
  }
}

// The loader reads every one of these files, and reads each as the lint says.
TEST(LangLint, TheLoaderTakesEveryLintedFile) {
  for (const auto& c : LintCases()) {
    SCOPED_TRACE(c.Name);
    // A new store for each case, since LoadTextForm adds to the records a store already holds.
    TLangStore store(ShippedLocaleTable());
    EXPECT_NO_THROW(store.LoadTextForm(c.File));
  }
  TLangStore store(ShippedLocaleTable());
  store.LoadTextForm(LintCases()[5].File);  // an item given twice
  // Loading keeps both copies of the repeated item. "The first wins" shows in the lookup, which
  // gives the item with "Un" and not the later "Une".
  ASSERT_EQ(store.Items.size(), 2u);
  EXPECT_EQ(store.Items[static_cast<size_t>(store.FindItemIndexByIDLCID(1, 1036))].LocalText, "Un");
}

// Every key that decompiling writes is one the lint knows.
TEST(LangLint, ADecompiledStoreIsClean) {
  TLangStore store(ShippedLocaleTable());
  // These are the same two languages the items below are given in. Text 7 exists in both and is
  // one of kShown, so neither the warning about a text missing in a language nor the one about an
  // unknown text applies.
  store.AllowedLCIDs = {2057, 1045};
  store.Head.CreatedInLCID = 2057;
  store.Head.CreationTime = 44000.5;
  auto& def = store.ItemsDef.emplace_back();
  def.ID = 7;
  def.DescLCID = 2057;
  def.DescComponentType = "label";
  // The line break makes the comment a value of several lines, so the block form with a closing
  // "|||" is linted as well.
  def.DescComment = "a\r\nb";
  for (const uint32_t lcid : {1045u, 2057u}) {
    auto& item = store.Items.emplace_back();
    item.ItemID = 7;
    item.ItemLCID = item.ClientLCID = lcid;
    item.LocalText = "text";
  }
  const auto warnings = LintTextForm(WriteTextForm(store), kShown);
  // The streamed part runs only when the expectation fails, which means there is at least one
  // warning and front() is valid.
  EXPECT_TRUE(warnings.empty()) << warnings.front().Line << ": " << warnings.front().Message;
}

TEST(LangFileKind, TellsWhatAFileIsFromItsFirstBytes) {
  TLangStore store(ShippedLocaleTable());
  store.LoadTextForm(LintCases()[0].File);
  // The bytes of a real store image, used in the last row: an image is a language file, so no
  // reason may be given against it.
  const auto image = WriteStoreImage(store);
  // Rows built with a length keep their zero bytes. A bare literal ends at its first zero, so the
  // first UTF-16 row is three bytes long, the mark FF FE and one bar. The "caf\xC3" row stops in
  // the middle of a UTF-8 character, as the head of a longer file may, and still has its first
  // line quoted.
  const struct {
    std::string Head;
    std::string_view Reason;
  } cases[] = {
      {"", "is empty"},
      {"\xFF\xFE|\0|\0|\0B\0", "is UTF-16 text"},
      {std::string("|\0|\0|\0B\0", 8), "is UTF-16 text"},
      {std::string("\0|\0|\0|\0B", 8), "is UTF-16 text"},
      {std::string("MZ\x90\0\3\0", 6), "is a program"},
      {"\x7F" "ELF\2\1\1", "is a program"},
      {"# texts\r\n|||BlockName=Item\r\n", "and its first line is \"# texts\""},
      {"\xEF\xBB\xBF\r\n|||BlockName=Item\r\n", "and its first line is empty"},
      {"  |||BlockName=Item\ncaf\xC3", "and its first line is \"  |||BlockName=Item\""},
      {"\x01\x02\x03", ""},
      {"caf\xE9\n", ""},
      {std::string(image.begin(), image.end()), ""},
  };
  for (const auto& c : cases) {
    const std::string reason = NotLanguageFileReason(c.Head);
    // An empty Reason asks for an empty answer. It needs its own branch because find of an empty
    // string succeeds in any text and would prove nothing.
    if (c.Reason.empty())
      EXPECT_EQ(reason, "") << c.Head;
    else
      EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
  }
}
}  // namespace
