#pragma once
// Finds the first item of a text identifier and language without scanning the
// list: an open-addressing table of item positions, built once after the
// list changes and only read by lookups, so concurrent lookups are safe.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TLangItemRecord;

class TLangItemIndex {
public:
  // Indexes items in list order; a later duplicate keeps the earlier slot,
  // so lookups keep the first-match rule.
  void Build(const std::vector<TLangItemRecord>& items);

  // Position of the first item with this identifier and language, or -1.
  // Items changed since Build are answered by a plain scan.
  int Find(const std::vector<TLangItemRecord>& items, uint32_t id, uint32_t lcid) const;

private:
  static int Scan(const std::vector<TLangItemRecord>& items, uint32_t id, uint32_t lcid);
  size_t SlotOf(uint32_t id, uint32_t lcid) const;

  std::vector<uint32_t> slots_;  // item position + 1; 0 marks an empty slot
  size_t indexedCount_ = 0;
};
