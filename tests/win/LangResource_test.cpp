/*
 * Loads the language store embedded in the test executable and checks its languages, texts and
 * derived language list, then checks that failed loads raise and leave an already loaded store as
 * it was.
 */
#include <gtest/gtest.h>

#include "installer/Global.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"
#include "platform/win32/Win32Locale.h"
#include "resources/ResourceIds.h"

namespace {
// This test program carries the shipped store as the program does.
TEST(LangResource, LoadsTheShippedStoreWithEveryTextInEveryLanguage) {
  TLangStore store(Win32LocaleQueries());
  ASSERT_TRUE(store.LoadFromRes(kLangStoreResource));
  EXPECT_TRUE(store.LNGFileName.empty());
  // Emptied first, so that the list afterwards holds just what the store itself contributes, in
  // its order.
  store.AllowedLCIDs.clear();
  store.AddAllToAllowedLanguages();
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{2057, 1033, 1045, 1031, 1026}));
  for (const uint32_t lcid : store.AllowedLCIDs)
    for (const uint32_t id : {TextIdConfirmIntro, TextIdConfirmQuestion, TextIdInstallFailed,
                              TextIdInstallDone, TextIdCopying, TextIdCannotDelete})
      EXPECT_GE(store.FindItemIndexByIDLCID(id, lcid), 0) << id << " in " << lcid;
  EXPECT_EQ(store.Text(TextIdCopying, 1045), "Kopiowanie plik\xC3\xB3w...");

  store.GenerateLangList();
  ASSERT_EQ(store.LangList.size(), 5u);
  // Index 2 is the third allowed language, 1045.
  EXPECT_EQ(store.LangList[2].EnglishName, "Polish (Poland) - polski");
  store.CurrentLCID = 1026;
  EXPECT_EQ(store.Charset(), 204);
}

TEST(LangResource, MissingResourceLeavesTheStoreUnchanged) {
  TLangStore store(Win32LocaleQueries());
  // A successful load comes first, so there is real content that a failed one could damage.
  store.LoadFromRes(kLangStoreResource);
  const TInfoHeader head = store.Head;
  const size_t items = store.Items.size();
  // Adding 65536 keeps the low 16 bits of an existing id, so a lookup that cut the id to 16 bits
  // would wrongly succeed.
  for (const int id : {kLangStoreResource + 1, kLangStoreResource + 65536, 0, -1}) {
    try {
      store.LoadFromRes(id);
      FAIL() << id;
    } catch (const EResNotFound& e) {
      EXPECT_EQ(e.what(), "Resource " + std::to_string(id) + " not found");
    }
  }
  EXPECT_EQ(store.Head, head);
  EXPECT_EQ(store.Items.size(), items);
}
}  // namespace
