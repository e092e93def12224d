/*
 * Maps an identifier and LCID to an item's position by hashing and linear probing. Build fills the
 * table and Find follows the same probe path, resorting to a scan when the list's size differs
 * from the indexed one.
 */
#include "LangItemIndex.h"

#include <bit>

#include "localization/LangStore.h"

namespace {
bool Matches(const TLangItemRecord& item, uint32_t id, uint32_t lcid) {
  return item.ItemID == id && item.ItemLCID == lcid;
}
}  // namespace

size_t TLangItemIndex::SlotOf(uint32_t id, uint32_t lcid) const {
  uint64_t h = (static_cast<uint64_t>(id) << 32 | lcid) * UINT64_C(0x9E3779B97F4A7C15);
  h ^= h >> 29;
  // The mask replaces a modulo and needs the slot count to be a power of two.
  return static_cast<size_t>(h) & (slots_.size() - 1);
}

void TLangItemIndex::Build(const std::vector<TLangItemRecord>& items) {
  indexedCount_ = 0;
  // At least half the slots stay empty, so every probe ends: 3 items get bit_ceil(8) = 8 slots,
  // none get 2.
  slots_.assign(std::bit_ceil(items.size() * 2 + 2), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    size_t s = SlotOf(item.ItemID, item.ItemLCID);
    while (slots_[s] != 0 && !Matches(items[slots_[s] - 1], item.ItemID, item.ItemLCID))
      s = (s + 1) & (slots_.size() - 1);
    if (slots_[s] == 0) slots_[s] = static_cast<uint32_t>(i + 1);
  }
  indexedCount_ = items.size();
}

int TLangItemIndex::Find(const std::vector<TLangItemRecord>& items, uint32_t id, uint32_t lcid) const {
  // Without slots the mask in SlotOf would wrap around, so an index never built must not reach the
  // probing.
  if (items.size() != indexedCount_ || slots_.empty()) return Scan(items, id, lcid);
  for (size_t s = SlotOf(id, lcid); slots_[s] != 0; s = (s + 1) & (slots_.size() - 1)) {
    const size_t i = slots_[s] - 1;
    if (Matches(items[i], id, lcid)) return static_cast<int>(i);
  }
  return -1;
}

int TLangItemIndex::Scan(const std::vector<TLangItemRecord>& items, uint32_t id, uint32_t lcid) {
  for (size_t i = 0; i < items.size(); ++i)
    if (Matches(items[i], id, lcid)) return static_cast<int>(i);
  return -1;
}
