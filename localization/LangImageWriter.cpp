/*
 * Turns a store into one enciphered image. The layout visitors hand each field to a writer that
 * appends its bytes, and the finished buffer is enciphered in place. The order of the calls is the
 * file format and has to match LoadFromBytes.
 */
#include <limits>

#include "localization/LangCipher.h"
#include "localization/LangImageConstants.h"
#include "localization/LangImageLayout.h"
#include "platform/Exceptions.h"

namespace {
// Appends plain fields; the whole image is enciphered once at the end, which
// gives the same bytes as enciphering field by field with a running key.
class TImageFieldWriter {
public:
  template <typename T>
  void operator()(const T& field) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
    // The bytes go out as they lie in memory, which the reader relies on being little-endian.
    image_.insert(image_.end(), bytes, bytes + sizeof field);
  }

  void operator()(const std::string& field) {
    (*this)(Count(field.size()));
    image_.insert(image_.end(), field.begin(), field.end());
  }

  static uint32_t Count(size_t n) {
    // Raises instead of truncating: a size of 2^32 would otherwise be stored as 0.
    if (n > std::numeric_limits<uint32_t>::max()) throw Exception("Too much data for a store image");
    return static_cast<uint32_t>(n);
  }

  // Callable only on an rvalue, as it enciphers the buffer and moves it out, leaving the writer
  // spent.
  std::vector<uint8_t> Enciphered() && {
    EncipherSpan(image_, kStoreInitialKey);
    return std::move(image_);
  }

private:
  std::vector<uint8_t> image_;
};
}  // namespace

std::vector<uint8_t> WriteStoreImage(const TLangStore& store) {
  TImageFieldWriter write;
  VisitHeaderBeforeCounts(store.Head, write);
  // Count also fixes the width: a size_t passed directly would write 8 bytes in a 64-bit program.
  write(TImageFieldWriter::Count(store.AllowedLCIDs.size()));
  write(TImageFieldWriter::Count(store.ItemsDef.size()));
  write(TImageFieldWriter::Count(store.Items.size()));
  VisitHeaderAfterCounts(store.Head, write);
  for (const uint32_t lcid : store.AllowedLCIDs) write(lcid);
  for (const auto& d : store.ItemsDef) VisitDefinition(d, write);
  for (const auto& item : store.Items) VisitItem(item, write);
  write(kStoreEndCheck);
  return std::move(write).Enciphered();
}
