#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());

void ExpectStreamReadError(TLangStore& store, std::span<const uint8_t> image) {
  try {
    store.LoadFromBytes(image);
    FAIL() << "no error for " << image.size() << " bytes";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

// A field of a partly read record is either what the image holds or still
// the zero it started with.
template <typename T>
bool ReadOrUntouched(const T& actual, const T& expected) {
  return actual == expected || actual == T{};
}

bool PartOf(const TLangItemRecord& a, const TLangItemRecord& e) {
  return ReadOrUntouched(a.ItemID, e.ItemID) && ReadOrUntouched(a.ItemLCID, e.ItemLCID) &&
         ReadOrUntouched(a.ItemAnsiCP, e.ItemAnsiCP) && ReadOrUntouched(a.LocalText, e.LocalText) &&
         ReadOrUntouched(a.ReadOnly, e.ReadOnly) && ReadOrUntouched(a.Hidden, e.Hidden) &&
         ReadOrUntouched(a.LastEditTime, e.LastEditTime) && ReadOrUntouched(a.ClientLCID, e.ClientLCID);
}

TEST(LangImageReader, ReadsEveryFieldOfAnImageBuiltFromTheLayout) {
  TLangStore store(kLocale);
  store.LoadFromBytes(SampleImage().Enciphered());
  EXPECT_EQ(store.Head, SampleHeader());
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{2057, 1031}));
  ASSERT_EQ(store.ItemsDef.size(), 1u);
  EXPECT_EQ(store.ItemsDef[0], SampleDefinition());
  EXPECT_EQ(store.Items, SampleItems());  // "ab\0cd" reads as "ab", "" as empty
  EXPECT_EQ(store.Text(100, 1031), "Hallo \xC3\xBC");
  EXPECT_TRUE(store.LNGFileName.empty());
}

TEST(LangImageReader, EmptyImageIs185Bytes) {
  TImageBuilder b;
  AddHeader(b, "", 0, 0, 0);
  b.U32(kStoreEndCheck);
  ASSERT_EQ(b.Plain().size(), 185u);
  TLangStore store(kLocale);
  store.LoadFromBytes(b.Enciphered());
  EXPECT_TRUE(store.Items.empty());
  store.GenerateLangList();
  EXPECT_TRUE(store.LangList.empty());
  EXPECT_EQ(store.AutoChooseLanguageByGroup(), 0u);
  EXPECT_EQ(store.Text(41378447), "0041378447");
}

// A string after a zero-length one is deciphered with the unchanged key,
// and one after a string with a zero byte with the key advanced over all
// its bytes: the following fields come out right only if both hold.
TEST(LangImageReader, ZeroLengthAndZeroByteStringsKeepTheKeyInStep) {
  TLangStore store(kLocale);
  store.LoadFromBytes(SampleImage().Enciphered());
  EXPECT_EQ(store.ItemsDef[0].DescComponentType, "");
  EXPECT_EQ(store.ItemsDef[0].DescComment, "a comment");
  EXPECT_EQ(store.Items[2].LocalText, "ab");
  EXPECT_EQ(store.Items[2].ClientLCID, 2057u);
  EXPECT_EQ(store.Items[3].ClientLCID, 2057u);
}

TEST(LangImageReader, EveryTruncatedPrefixFailsAndKeepsWhatWasRead) {
  const TImageBuilder b = SampleImage();
  const auto image = b.Enciphered();
  const auto items = SampleItems();
  for (size_t length = 0; length < image.size(); ++length) {
    SCOPED_TRACE(length);
    TLangStore store(kLocale);
    store.Head.ApplicationName = "previous";
    store.Head.AllowUseInApp = 7;
    store.Items.push_back(MakeItem(1, 1, "loaded before"));
    ExpectStreamReadError(store, std::span(image).first(length));

    // Header fields not reached keep their old values.
    const auto pastName = b.MarkOf("header") + 8 + 5;
    EXPECT_EQ(store.Head.ApplicationName, length >= pastName ? "Orvel" : "previous");
    EXPECT_EQ(store.Head.AllowUseInApp, length >= pastName + 81 ? 1 : 7);

    // An item is in the list as soon as its reading began.
    size_t begun = 0;
    for (int i = 0; i < 4; ++i) begun += length >= b.MarkOf("item" + std::to_string(i));
    ASSERT_EQ(store.Items.size(), 1 + begun);
    for (size_t i = 0; i + 1 < begun; ++i) EXPECT_EQ(store.Items[1 + i], items[i]);
    if (begun > 0) {
      EXPECT_TRUE(PartOf(store.Items.back(), items[begun - 1]));
    }
    EXPECT_EQ(store.ItemsDef.size(), length >= b.MarkOf("def0") ? 1u : 0u);
    // Complete items can be looked up, the first load's item included.
    EXPECT_EQ(store.FindItemIndexByIDLCID(1, 1), 0);
    if (begun >= 2) {
      EXPECT_EQ(store.Text(100, 2057), "Hello");
    }
  }
}

TEST(LangImageReader, LengthClaimsBeyondTheImageFailWithoutAllocating) {
  TImageBuilder b;
  AddHeader(b, "", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  b.U32(2057);
  TLangStore store(kLocale);
  ExpectStreamReadError(store, b.Enciphered());
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{2057}));

  TImageBuilder s;
  s.U32(0).U32(0xFFFFFFF0).Raw("abc", 3);  // ApplicationName claims ~4 GB
  TLangStore other(kLocale);
  ExpectStreamReadError(other, s.Enciphered());
  EXPECT_EQ(other.Head.ApplicationName, "");
}

TEST(LangImageReader, LoadingTwiceAppendsEverythingAgain) {
  const auto image = SampleImage().Enciphered();
  TLangStore store(kLocale);
  store.LoadFromBytes(image);
  store.Items[0].LocalText = "first load";
  store.ReindexItems();
  store.LoadFromBytes(image);
  EXPECT_EQ(store.Head, SampleHeader());
  EXPECT_EQ(store.AllowedLCIDs, (std::vector<uint32_t>{2057, 1031, 2057, 1031}));
  EXPECT_EQ(store.ItemsDef.size(), 2u);
  ASSERT_EQ(store.Items.size(), 8u);
  EXPECT_EQ(store.Items[4], SampleItems()[0]);
  EXPECT_EQ(store.Text(100, 2057), "first load");
}

TEST(LangImageReader, EndWordValueDoesNotMatterAndTrailingBytesAreIgnored) {
  TImageBuilder b;
  AddHeader(b, "x", 0, 0, 0);
  b.U32(0xDEADBEEF).Raw("trailing", 8);
  TLangStore store(kLocale);
  EXPECT_NO_THROW(store.LoadFromBytes(b.Enciphered()));
  EXPECT_EQ(store.Head.ApplicationName, "x");
}
}  // namespace
