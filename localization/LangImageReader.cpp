#include <algorithm>
#include <bit>
#include <cstring>

#include "localization/LangImageConstants.h"
#include "localization/LangImageLayout.h"
#include "platform/ByteReader.h"

static_assert(std::endian::native == std::endian::little, "image fields are copied as they are stored");

namespace {
// Deciphers field after field with one running key. A field is assigned only
// once all its bytes are read, so a short read leaves it as it was.
class TImageFieldReader {
public:
  explicit TImageFieldReader(std::span<const uint8_t> image) : source_(image) {}

  template <typename T>
  void operator()(T& field) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    key_ = TLangStore::ReadEnc(source_, &value, sizeof value, key_);
    field = value;
  }

  // Up to the first zero byte; the key still advances over all n bytes.
  void operator()(std::string& field) {
    uint32_t n = 0;
    (*this)(n);
    // Never more than what remains: a longer claim fails inside ReadEnc.
    std::string bytes(std::min<size_t>(n, source_.Remaining()), '\0');
    key_ = TLangStore::ReadEnc(source_, bytes.data(), n, key_);
    bytes.resize(std::strlen(bytes.c_str()));
    field = std::move(bytes);
  }

private:
  TByteReader source_;
  uint16_t key_ = kStoreInitialKey;
};
}  // namespace

void TLangStore::LoadFromBytes(std::span<const uint8_t> image) {
  TImageFieldReader read(image);
  try {
    VisitHeaderBeforeCounts(Head, read);
    read(Head.ItemsInAllowedLCIDList);
    read(Head.ItemsDefsInStore);
    read(Head.ItemsInStore);
    VisitHeaderAfterCounts(Head, read);
    // Records are appended before they are filled, so a short image leaves
    // the partly read one last in its list. Counts are not trusted for any
    // allocation: the image runs out first.
    for (uint32_t i = 0; i < Head.ItemsInAllowedLCIDList; ++i) {
      uint32_t lcid = 0;
      read(lcid);
      AllowedLCIDs.push_back(lcid);
    }
    for (uint32_t i = 0; i < Head.ItemsDefsInStore; ++i) VisitDefinition(ItemsDef.emplace_back(), read);
    for (uint32_t i = 0; i < Head.ItemsInStore; ++i) VisitItem(Items.emplace_back(), read);
    uint32_t endCheck = 0;
    read(endCheck);
  } catch (...) {
    ReindexItems();
    throw;
  }
  ReindexItems();
}
