/*
 * Checks what a TLangStore holds and finds in memory: its state when new, the defaults of InitNew,
 * what FreeMemory clears, and lookups by identifier and language. Items is open to callers and
 * ReindexItems prepares the lookup over it, so lookups are tried both after a reindex and after
 * edits made without one.
 */
#include <gtest/gtest.h>

#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0807, TestLocaleRows());

TEST(LangStore, StartsEmpty) {
  TLangStore store(kLocale);
  EXPECT_EQ(store.Head, TInfoHeader{});
  EXPECT_EQ(store.ToolVer, TVersion{});
  EXPECT_EQ(store.CurrentLCID, 0u);
  EXPECT_TRUE(store.Items.empty() && store.ItemsDef.empty() && store.AllowedLCIDs.empty() &&
              store.LangList.empty());
  EXPECT_TRUE(store.LNGFileName.empty());
}

TEST(LangStore, InitNewSetsTheHeaderDefaultsOnly) {
  TLangStore store(kLocale);
  store.ToolVer = {4, 3, 2, 1};
  store.Head.RandomSeed = 5;
  store.Head.Reserved[3] = 9;
  store.Items.push_back({});
  store.InitNew();
  TInfoHeader expected;
  expected.ApplicationName = "Name of application";
  // TVersion lists its parts from the build up to the major number, so {0, 0, 0, 1} is version
  // 1.0.0.0.
  expected.ApplicationVersion = {0, 0, 0, 1};
  expected.CreatedInLCID = 0x0807;
  expected.CreatedOnToolVer = expected.LastEditedOnToolVer = store.ToolVer;
  expected.DesignedForMinToolVer = {0, 0, 0, 1};
  expected.DesignedForMaxToolVer = {65535, 65535, 0, 1};
  // Days since 1899-12-30: 29200 is 1979-12-11 and 40150 is 2009-12-03.
  expected.MinEditDatePermission = 29200.0;
  expected.MaxEditDatePermission = 40150.0;
  // Comparing whole headers also shows that the seed and the reserved byte set above are back at
  // their defaults.
  EXPECT_EQ(store.Head, expected);
  EXPECT_EQ(store.Items.size(), 1u);
}

TEST(LangStore, FreeMemoryEmptiesTheThreeListsOnly) {
  TLangStore store(kLocale);
  store.LoadFromBytes(SampleImage().Enciphered());
  store.GenerateLangList();
  store.CurrentLCID = 1031;
  store.LNGFileName = "x";
  store.FreeMemory();
  EXPECT_TRUE(store.Items.empty() && store.ItemsDef.empty() && store.AllowedLCIDs.empty());
  EXPECT_EQ(store.LangList.size(), 2u);
  EXPECT_EQ(store.Head, SampleHeader());
  EXPECT_EQ(store.CurrentLCID, 1031u);
  // With the items gone, Text falls back to the identifier padded to ten digits.
  EXPECT_EQ(store.Text(100, 2057), "0000000100");
}

TEST(LangStore, FindsFirstMatchesAndAddsLanguagesOnce) {
  TLangStore store(kLocale);
  store.Items = {MakeItem(1, 2057), MakeItem(2, 1031), MakeItem(1, 2057), MakeItem(1, 1031)};
  store.ReindexItems();
  EXPECT_EQ(store.FindItemIndexByIDLCID(1, 2057), 0);
  EXPECT_EQ(store.FindItemIndexByIDLCID(1, 1031), 3);
  EXPECT_EQ(store.FindItemIndexByIDLCID(2, 2057), -1);

  store.AllowedLCIDs = {1031, 1031};
  EXPECT_EQ(store.FindAllowedLCID(1031), 0);
  EXPECT_EQ(store.FindAllowedLCID(2057), -1);
  store.AddAllowedLanguage(1031);
  store.AddAllToAllowedLanguages();
  // 1031 was there, so neither call adds it; 2057 comes from the items and goes in once although
  // two items have it. The duplicate 1031 put in by hand stays.
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{1031, 1031, 2057}));
}

// Callers may edit Items themselves; lookups must not answer from a stale index.
TEST(LangStore, LookupsStayRightWhenItemsChangeWithoutReindexing) {
  TLangStore store(kLocale);
  store.Items = {MakeItem(1, 2057, "one")};
  store.ReindexItems();
  store.Items.push_back(MakeItem(2, 2057, "two"));
  EXPECT_EQ(store.Text(2, 2057), "two");
  // After the pop the list has one entry again, as it had at ReindexItems, so its size does not
  // give away that entry 0 now has identifier 3 instead of 1.
  store.Items[0].ItemID = 3;
  store.Items.pop_back();
  EXPECT_EQ(store.Text(1, 2057), "0000000001");
}
}  // namespace
