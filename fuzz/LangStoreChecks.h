#pragma once
// Properties every store must keep, whatever input filled it.
#include "fuzz/FuzzCheck.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"

// The image of the store reads back whole, and an image that came from the
// reader writes the same bytes again. (A string with a zero byte, which only
// the text form can hold, reads back cut there.)
inline void CheckImageRoundTrip(const TLangStore& store) {
  TLangStore again(ShippedLocaleTable());
  again.LoadFromBytes(WriteStoreImage(store));
  FUZZ_CHECK(again.Items.size() == store.Items.size() && again.ItemsDef.size() == store.ItemsDef.size() &&
             again.AllowedLCIDs == store.AllowedLCIDs);
  const auto image = WriteStoreImage(again);
  TLangStore third(ShippedLocaleTable());
  third.LoadFromBytes(image);
  FUZZ_CHECK(WriteStoreImage(third) == image);
}

// Text the writer did not warn about reads back to the same text.
inline void CheckTextRoundTrip(const TLangStore& store) {
  bool warned = false;
  const std::string text = WriteTextForm(store, [&](const std::string&) { warned = true; });
  if (warned) return;
  TLangStore again(ShippedLocaleTable());
  again.LoadTextForm(text);
  FUZZ_CHECK(WriteTextForm(again) == text);
}

// Lookups answer with the first match, and the read-only operations run.
inline void CheckLookups(TLangStore& store) {
  for (size_t i = 0; i < store.Items.size() && i < 1000; ++i) {
    const auto& item = store.Items[i];
    const int found = store.FindItemIndexByIDLCID(item.ItemID, item.ItemLCID);
    FUZZ_CHECK(found >= 0 && static_cast<size_t>(found) <= i);
    (void)store.Text(item.ItemID, item.ItemLCID);
  }
  store.AddAllToAllowedLanguages();
  store.GenerateLangList();
  store.CurrentLCID = store.AutoChooseLanguageByGroup();
}
