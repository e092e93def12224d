/*
 * Compares the Windows locale queries with known answers, then lets TLangStore choose a language
 * from them. The tests that depend on the system's locale or code page assert it first, so under
 * another locale they stop there instead of failing on a misleading value.
 */
#include "platform/win32/Win32Locale.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "localization/Localization.h"
#include "localization/LocaleTable.h"

namespace {
const ILocaleQueries& Locale() { return Win32LocaleQueries(); }

TEST(Win32Locale, AnswersTheFourFieldsAndFailsEmpty) {
  EXPECT_EQ(Locale().LocaleInfo(0x0407, TLocaleField::EnglishLanguageName, 256), "German");
  EXPECT_EQ(Locale().LocaleInfo(0x0807, TLocaleField::EnglishCountryName, 256), "Switzerland");
  EXPECT_EQ(Locale().LocaleInfo(0x0415, TLocaleField::NativeLanguageName, 256), "polski");
  EXPECT_EQ(Locale().LocaleInfo(0x0402, TLocaleField::DefaultAnsiCodePage, 6), "1251");
  EXPECT_EQ(Locale().LocaleInfo(0x0407, TLocaleField::EnglishLanguageName, 3), "");  // does not fit
  EXPECT_EQ(Locale().LocaleInfo(0x0C1A0000, TLocaleField::EnglishCountryName, 256), "");
}

// Run under LANG=de_CH.UTF-8 only.
// Wine's system code page for an English or C locale is Western European;
// the table that native tests use for it must convert alike.
TEST(Win32Locale, AnsiByteStringsAreInTheSystemsCodePage) {
  ASSERT_EQ(GetACP(), 1252u);
  const TLocaleTable western(0x0809, {}, kWesternCodePage);
  // Both converters must give the same bytes: C3 A9 becomes E9, E2 82 AC becomes 80 and C5 A0
  // becomes 8A. The last two lie in 80 to 9F, where code page 1252 differs from Latin-1.
  for (const ILocaleQueries* locale : {&Locale(), static_cast<const ILocaleQueries*>(&western)}) {
    EXPECT_EQ(locale->Utf8ToAnsi("Caf\xC3\xA9 \xE2\x82\xAC\xC5\xA0"), "Caf\xE9 \x80\x8A");
    EXPECT_EQ(locale->AnsiToUtf8("Caf\xE9 \x80\x8A"), "Caf\xC3\xA9 \xE2\x82\xAC\xC5\xA0");
    EXPECT_EQ(locale->Utf8ToAnsi(""), "");
    EXPECT_EQ(locale->AnsiToUtf8(""), "");
  }
}

// 0x0807 and 0x0407 share the primary language 0x07 in their low ten bits. The group choice gives
// 0x0407, although the thread's own 0x0807 is allowed too and listed first.
TEST(SwissGerman, ChoosesTheFirstGermanVariant) {
  ASSERT_EQ(Locale().ThreadLocale(), 0x0807u);
  TLangStore store(Locale());
  store.AllowedLCIDs = {0x0807, 0x0407};
  EXPECT_EQ(store.AutoChooseLanguageByGroup(), 0x0407u);
}

// Run under LANG=fr_CH.UTF-8 only.
TEST(SwissFrench, ReachesGermanThroughTheCountry) {
  ASSERT_EQ(Locale().ThreadLocale(), 0x100Cu);
  TLangStore store(Locale());
  store.AllowedLCIDs = {0x0407};
  // The primary language of 0x100C is 0x0C, which no allowed entry has, so the group choice
  // answers 0; only the full choice gets to 0x0407.
  EXPECT_EQ(store.AutoChooseLanguageByGroup(), 0u);
  EXPECT_EQ(store.AutoChooseLanguage(), 0x0407u);
}
}  // namespace
