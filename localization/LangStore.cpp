#include <algorithm>
#include <unordered_set>

#include "localization/Localization.h"

TLangStore::TLangStore(const ILocaleQueries& locale) : locale_(locale) { ReindexItems(); }

void TLangStore::InitNew() {
  Head = TInfoHeader{};
  Head.ApplicationName = "Name of application";
  Head.ApplicationVersion.Major = 1;
  Head.CreatedInLCID = locale_.ThreadLocale();
  Head.CreatedOnToolVer = ToolVer;
  Head.LastEditedOnToolVer = ToolVer;
  Head.DesignedForMinToolVer.Major = 1;
  Head.DesignedForMaxToolVer = TVersion{.Build = 65535, .Patch = 65535, .Minor = 0, .Major = 1};
  Head.MinEditDatePermission = 29200.0;
  Head.MaxEditDatePermission = 40150.0;
}

void TLangStore::FreeMemory() {
  AllowedLCIDs.clear();
  ItemsDef.clear();
  Items.clear();
  ReindexItems();
}

void TLangStore::ReindexItems() { index_.Build(Items); }

int TLangStore::FindItemIndexByIDLCID(uint32_t ID, uint32_t LCID) const {
  return index_.Find(Items, ID, LCID);
}

int TLangStore::FindAllowedLCID(uint32_t LCID) const {
  const auto it = std::find(AllowedLCIDs.begin(), AllowedLCIDs.end(), LCID);
  return it == AllowedLCIDs.end() ? -1 : static_cast<int>(it - AllowedLCIDs.begin());
}

void TLangStore::AddAllowedLanguage(uint32_t LCID) {
  if (FindAllowedLCID(LCID) < 0) AllowedLCIDs.push_back(LCID);
}

// AddAllowedLanguage for every item, without a list scan per item.
void TLangStore::AddAllToAllowedLanguages() {
  std::unordered_set<uint32_t> allowed(AllowedLCIDs.begin(), AllowedLCIDs.end());
  for (const auto& item : Items)
    if (allowed.insert(item.ItemLCID).second) AllowedLCIDs.push_back(item.ItemLCID);
}
