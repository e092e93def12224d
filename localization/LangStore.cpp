#include <algorithm>

#include "localization/LangStore.h"

TLangStore::TLangStore(const ILocaleQueries& locale) : locale_(locale) {
  ReindexItems();
}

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

namespace {
// The values sorted, each once, for binary searches.
std::vector<uint32_t> SortedSet(std::vector<uint32_t> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}
}  // namespace

// The distinct LCIDs of Items, in the order of their first items; a sorted
// set rather than a hash table, which would double this code in the program.
std::vector<uint32_t> TLangStore::ItemLCIDs() const {
  std::vector<uint32_t> all;
  all.reserve(Items.size());
  for (const auto& item : Items) all.push_back(item.ItemLCID);
  const std::vector<uint32_t> distinct = SortedSet(all);
  std::vector<bool> listed(distinct.size());
  std::vector<uint32_t> lcids;
  for (const uint32_t lcid : all) {
    const auto at = static_cast<size_t>(std::lower_bound(distinct.begin(), distinct.end(), lcid) - distinct.begin());
    if (!listed[at]) lcids.push_back(lcid);
    listed[at] = true;
  }
  return lcids;
}

// AddAllowedLanguage for every item, without a list scan per item.
void TLangStore::AddAllToAllowedLanguages() {
  const std::vector<uint32_t> allowed = SortedSet(AllowedLCIDs);
  for (const uint32_t lcid : ItemLCIDs())
    if (!std::binary_search(allowed.begin(), allowed.end(), lcid)) AllowedLCIDs.push_back(lcid);
}
