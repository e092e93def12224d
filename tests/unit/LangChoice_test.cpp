/*
 * Checks how a language store settles on a language and what it then answers. The language comes
 * from the thread locale or from an INI value, in both cases held against the allowed list; the
 * other tests cover the list of languages, text lookup and the charset. Each test builds a locale
 * table with its own thread locale and fills the store's public members directly. Where Items is
 * assigned, ReindexItems is called before the store is queried.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "tests/unit/LangTestImage.h"

namespace {
struct TChoiceCase {
  const char* Name;
  uint32_t ThreadLocale;
  std::vector<uint32_t> Allowed;
  // 0 means that no allowed language shares the thread locale's primary language.
  uint32_t ByGroup;
  uint32_t ByCountry;
};

TEST(LangChoice, ChoosesByLanguageThenByCountry) {
  // The low ten bits of an LCID are its primary language: 0x0807 and 0x0407 both give 7, so Swiss
  // German finds German, while 0x100C gives 0x0C and has to go by country. 0x10408 is 0x0408 with
  // a sort identifier in the bits above the low sixteen.
  const TChoiceCase cases[] = {
      {"Swiss German prefers sub-language 1", 0x0807, {0x0807, 0x0407}, 0x0407, 0x0407},
      {"Swiss French reaches German through Switzerland", 0x100C, {0x0407}, 0, 0x0407},
      {"Swiss French with Romansh before German", 0x100C, {0x0417, 0x0407}, 0, 0x0417},
      {"no country name falls back", 0x0415, {0x0407}, 0, FallbackLCID},
      {"nothing allowed falls back", 0x0809, {}, 0, FallbackLCID},
      {"unknown thread locale", 0x0C1A, {0x0407}, 0, FallbackLCID},
      {"a sort identifier is never chosen", 0x0408, {0x10408}, 0, FallbackLCID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLocaleTable locale(c.ThreadLocale, TestLocaleRows());
    TLangStore store(locale);
    store.AllowedLCIDs = c.Allowed;
    EXPECT_EQ(store.AutoChooseLanguageByGroup(), c.ByGroup);
    EXPECT_EQ(store.AutoChooseLanguage(), c.ByCountry);
    // Both choosers just return their result; the current language is not set by them.
    EXPECT_EQ(store.CurrentLCID, 0u);
  }
}

TEST(LangChoice, LanguageListFollowsItemsAndSkipsGreekWithSortOrder) {
  const TLocaleTable locale(0x0809, TestLocaleRows());
  TLangStore store(locale);
  // 1049608 is 0x100408, Greek 0x0408 with a higher bit set. It is left out of the list yet still
  // becomes allowed below. The second 0x0407 item adds no second entry.
  store.Items = {MakeItem(1, 0x0407), MakeItem(1, 1049608), MakeItem(2, 0x0407),
                 MakeItem(1, 0x0415), MakeItem(1, 0x0401),  MakeItem(1, 0x9999)};
  store.ReindexItems();
  // A leftover entry, which GenerateLangList must replace and not append to.
  store.LangList = {{"old", 1}};
  store.GenerateLangList();
  const std::vector<TLangListItem> expected = {
      {"German (Germany) - Deutsch", 0x0407},
      {"Polish () - polski", 0x0415},
      {"Arabic (Saudi Arabia) - ", 0x0401},
      {" () - ", 0x9999},
  };
  EXPECT_EQ(store.LangList, expected);
  store.AddAllToAllowedLanguages();
  EXPECT_GE(store.FindAllowedLCID(1049608), 0);
}

TEST(LangChoice, TextFallsBackToEnglishThenToTheIdentifier) {
  const TLocaleTable locale(0x0809, TestLocaleRows());
  TLangStore store(locale);
  store.Items = {
      MakeItem(10, 1031, "zehn"),
      MakeItem(10, 2057, "ten"),
      MakeItem(10, 1031, "later duplicate"),
      MakeItem(11, 2057, "eleven"),
      MakeItem(12, 0, "lcid zero"),
      MakeItem(13, 1049608, "greek"),
      MakeItem(14, 1031, "bad \xFF utf-8"),
      MakeItem(15, 1031, ""),
  };
  store.ReindexItems();
  // An identifier with no text in the asked language or in 2057 comes back as a signed 32-bit
  // number padded to ten digits: 4294967295 is -1 and gives -0000000001. An existing empty text is
  // returned as it is, and an invalid UTF-8 byte becomes U+FFFD.
  const struct {
    uint32_t Id, Lcid;
    const char* Expected;
  } cases[] = {
      {10, 1031, "zehn"},
      {11, 1031, "eleven"},
      {12, 0, "lcid zero"},
      {13, 1049608, "greek"},
      {41378447, 1031, "0041378447"},
      {7, 1031, "0000000007"},
      {4294967295u, 1031, "-0000000001"},
      {2147483648u, 1031, "-2147483648"},
      {14, 1031, "bad \xEF\xBF\xBD utf-8"},
      {15, 1031, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(store.Text(c.Id, c.Lcid), c.Expected) << c.Id;
  store.CurrentLCID = 1031;
  EXPECT_EQ(store.Text(10), "zehn");
}

TEST(LangChoice, AnINIValueChoosesAnAllowedLanguageOrFallsBack) {
  // The thread locale 0x0415 is 1045, so the second row shows that a readable but refused number
  // does not fall back to it. 4294967296 is 2 to the power 32 and would wrap to 0, which that row
  // allows, so a wrapping parser would be caught.
  const struct {
    const char* Name;
    std::string Value;
    uint32_t ThreadLocale;
    std::vector<uint32_t> Allowed;
    uint32_t Chosen;
  } cases[] = {
      {"allowed", "1031", 0x0415, {1045, 1031}, 1031},
      {"not allowed: the fallback, not the thread locale", "1031", 0x0415, {1045}, FallbackLCID},
      {"hexadecimal of either case", "0X407", 0x0415, {1031}, 1031},
      {"$7FFFFFFF", "$7FFFFFFF", 0x0415, {0x7FFFFFFF}, 0x7FFFFFFF},
      {"-1 is its 32-bit pattern", "-1", 0x0415, {0xFFFFFFFF}, 0xFFFFFFFF},
      {"unreadable: the thread locale when allowed", "zzz", 0x0415, {1031, 0x0415}, 0x0415},
      {"unreadable, thread locale not allowed", "zzz", 0x0415, {1031}, FallbackLCID},
      {"empty", "", 0x0415, {0x0415}, 0x0415},
      {"a trailing space", "1031 ", 0x0415, {1031}, FallbackLCID},
      {"too big", "4294967296", 0x0415, {0}, FallbackLCID},
      {"huge", std::string(100000, '7'), 0x0415, {}, FallbackLCID},
      {"non-ASCII", "\xD9\xA1\xD9\xA0\xD9\xA3\xD9\xA1", 0x0415, {}, FallbackLCID},
      {"nothing allowed", "2057", 0x0415, {}, FallbackLCID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLocaleTable locale(c.ThreadLocale, TestLocaleRows());
    TLangStore store(locale);
    store.AllowedLCIDs = c.Allowed;
    EXPECT_EQ(store.LCIDFromINIValue(c.Value), c.Chosen);
  }
}

TEST(LangChoice, LanguageListNamesMatchExactly) {
  const TLocaleTable locale(0x0809, TestLocaleRows());
  TLangStore store(locale);
  store.LangList = {{"German (Germany) - Deutsch", 0x0407}, {"x", 1}, {"x", 2}};
  EXPECT_EQ(store.LangListNameToLCID("German (Germany) - Deutsch"), 0x0407u);
  // 0 stands for no match.
  EXPECT_EQ(store.LangListNameToLCID("german (germany) - deutsch"), 0u);
  EXPECT_EQ(store.LangListNameToLCID("x"), 1u);  // the first of two
  EXPECT_EQ(store.LangListNameToLCID(""), 0u);
}

TEST(LangChoice, CharsetAndCodePageOfTheCurrentLanguage) {
  const TLocaleTable locale(0x0809, TestLocaleRows());
  TLangStore store(locale);
  // 0x0439 has no ANSI code page and reports 0; like 936, that has no charset.
  const struct {
    uint32_t Lcid;
    int Cp, Charset;
  } cases[] = {{0x0402, 1251, 204}, {0x0804, 936, -1}, {0x0439, 0, -1}, {0x0408, 1253, 161}};
  for (const auto& c : cases) {
    store.CurrentLCID = c.Lcid;
    EXPECT_EQ(store.CP(), c.Cp);
    EXPECT_EQ(store.Charset(), c.Charset);
  }
  store.CurrentLCID = 0x0C1A;  // no such locale: the query fails
  try {
    store.Charset();
    FAIL();
  } catch (const EConvertError& e) {
    // The failed query leaves an empty string, and it is the conversion of that string to a number
    // that throws, hence the empty quotes.
    EXPECT_STREQ(e.what(), "'' is not a valid integer value");
  }
}
}  // namespace
