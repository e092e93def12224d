// Loading a store image of 20,000 items against one bare deciphering pass over
// the same bytes (goal: within 3x), and Text against a linear first-match scan
// (goal: at least 20x faster).
#include <benchmark/benchmark.h>

#include "localization/LangImageConstants.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/TextUtils.h"

namespace {
constexpr uint32_t kLanguages[] = {2057, 1033, 1045, 1031, 1026};
constexpr uint32_t kItemCount = 20000;
constexpr uint32_t kIdCount = kItemCount / std::size(kLanguages);

// Identifiers spread over 32 bits, as real ones are; texts of 30 to 60 bytes.
uint32_t IdOf(uint32_t n) { return n * 2654435761u; }

const std::vector<uint8_t>& Image() {
  static const std::vector<uint8_t> image = [] {
    TLangStore store(ShippedLocaleTable());
    for (const uint32_t lcid : kLanguages)
      for (uint32_t n = 0; n < kIdCount; ++n) {
        TLangItemRecord item;
        item.ItemID = IdOf(n);
        item.ItemLCID = lcid;
        item.ItemAnsiCP = 65001;
        item.LocalText = "Text number " + std::to_string(n) + " in language " + std::to_string(lcid) +
                         std::string(n % 31, '.');
        store.Items.push_back(std::move(item));
      }
    return WriteStoreImage(store);
  }();
  return image;
}

// Lookups in an order that defeats the cache, a tenth of them missing
// the required language and falling back.
std::vector<std::pair<uint32_t, uint32_t>> Queries() {
  std::vector<std::pair<uint32_t, uint32_t>> queries;
  uint32_t x = 12345;
  for (int i = 0; i < 4096; ++i) {
    x = x * 1103515245 + 12345;
    const uint32_t lcid = i % 10 == 0 ? 1049 : kLanguages[(x >> 8) % std::size(kLanguages)];
    queries.emplace_back(IdOf((x >> 12) % kIdCount), lcid);
  }
  return queries;
}

void BM_DecryptDataPass(benchmark::State& state) {
  std::vector<uint8_t> bytes = Image();
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLangStore::DecryptData(bytes.data(), static_cast<int>(bytes.size()), kStoreInitialKey));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecryptDataPass)->Unit(benchmark::kMicrosecond);

void BM_LoadImage(benchmark::State& state) {
  const auto& image = Image();
  for (auto _ : state) {
    TLangStore store(ShippedLocaleTable());
    store.LoadFromBytes(image);
    benchmark::DoNotOptimize(store.Items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_LoadImage)->Unit(benchmark::kMicrosecond);

const TLangStore& LoadedStore() {
  static const TLangStore* store = [] {
    auto* s = new TLangStore(ShippedLocaleTable());
    s->LoadFromBytes(Image());
    return s;
  }();
  return *store;
}

// One lookup per iteration, cycling through Queries().
template <typename Lookup>
void RunLookups(benchmark::State& state, Lookup lookup) {
  const TLangStore& store = LoadedStore();
  const auto queries = Queries();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [id, lcid] = queries[i++ % queries.size()];
    benchmark::DoNotOptimize(lookup(store, id, lcid));
  }
}

void BM_Text(benchmark::State& state) {
  RunLookups(state, [](const TLangStore& store, uint32_t id, uint32_t lcid) { return store.Text(id, lcid); });
}
BENCHMARK(BM_Text);

// Text as a plain scan would do it: the first match in list order.
std::string ScanText(const TLangStore& store, uint32_t id, uint32_t lcid) {
  for (const uint32_t wanted : {lcid, FallbackLCID})
    for (const auto& item : store.Items)
      if (item.ItemID == id && item.ItemLCID == wanted) return SanitizeUtf8(item.LocalText);
  return {};
}

void BM_LinearScanText(benchmark::State& state) { RunLookups(state, ScanText); }
BENCHMARK(BM_LinearScanText);
}  // namespace

BENCHMARK_MAIN();
