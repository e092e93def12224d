/*
 * Checks that WriteStoreImage produces the expected image byte for byte, and that the reader gets
 * back what was written.
 */
#include <gtest/gtest.h>

#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

// The sample without its zero-byte text, which no writer can reproduce.
TImageBuilder WritableSample() {
  TImageBuilder b;
  // These counts must match what is added below: two LCIDs, one definition and two items.
  AddHeader(b, "Orvel", 2, 1, 2);
  b.U32(2057).U32(1031);
  AddDefinition(b, "def0", 100);
  AddItem(b, "item0", 100, 2057, "Hello");
  AddItem(b, "item1", 300, 2057, "");
  b.U32(kStoreEndCheck);
  return b;
}

TEST(LangImageWriter, WritesTheBytesOfTheLayout) {
  const auto image = WritableSample().Enciphered();
  TLangStore store(kLocale);
  store.LoadFromBytes(image);
  EXPECT_EQ(WriteStoreImage(store), image);
}

TEST(LangImageWriter, WritesListSizesWhateverTheHeaderCountsSay) {
  TLangStore store(kLocale);
  // Wrong on purpose: if 99 were written, reading back would run out of data after one item and
  // throw.
  store.Head.ItemsInStore = 99;
  store.Items.push_back({7, 2057, 65001, "seven", 0, 0, 0, 0});
  TLangStore reread(kLocale);
  reread.LoadFromBytes(WriteStoreImage(store));
  EXPECT_EQ(reread.Head.ItemsInStore, 1u);
  EXPECT_EQ(reread.Items, store.Items);
}
}  // namespace
