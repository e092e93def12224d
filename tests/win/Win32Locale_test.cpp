#include "platform/win32/Win32Locale.h"

#include <gtest/gtest.h>

#include "localization/Localization.h"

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
  EXPECT_EQ(store.AutoChooseLanguageByGroup(), 0u);
  EXPECT_EQ(store.AutoChooseLanguage(), 0x0407u);
}
}  // namespace
