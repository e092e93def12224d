/*
 * Picks the language to show and fetches texts in it. The automatic choices start from the
 * thread's locale and test candidates against AllowedLCIDs, so that list has to be filled first,
 * while FallbackLCID is returned without such a test. Names resolve through LangList, so
 * GenerateLangList must run before LangListNameToLCID can find one.
 */
#include <algorithm>

#include "localization/LangStore.h"
#include "platform/IntConvert.h"
#include "platform/TextUtils.h"

namespace {
// Name queries read through a buffer of this many characters.
constexpr int kNameBufferChars = 256;
// Greek (Greece) with sort identifier 1 never appears in the language list.
constexpr uint32_t kUnlistedLCID = 1049608;
// An LCID keeps its primary language in the low 10 bits and its sub-language in the 6 bits above,
// hence 63 as the highest sub-language.
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr uint32_t kMaxSubLanguage = 63;

// Sub-language 2 with LCID 1033 gives 2 << 10 | 9 = 2057. Bits above the primary language, a sort
// identifier included, are dropped from lcid.
uint32_t WithSubLanguage(uint32_t subLanguage, uint32_t lcid) {
  return subLanguage << 10 | (lcid & kPrimaryLanguageMask);
}
}  // namespace

std::string TLangStore::LocaleName(uint32_t lcid, TLocaleField field) const {
  return locale_.LocaleInfo(lcid, field, kNameBufferChars);
}

// The lowest sub-language of lcid's primary language that is allowed, or 0.
uint32_t TLangStore::FirstAllowedVariant(uint32_t lcid) const {
  for (uint32_t s = 1; s <= kMaxSubLanguage; ++s) {
    const uint32_t candidate = WithSubLanguage(s, lcid);
    // The platform must know the locale as well as the store allow it; an empty name means it does
    // not.
    if (!LocaleName(candidate, TLocaleField::EnglishLanguageName).empty() && FindAllowedLCID(candidate) >= 0)
      return candidate;
  }
  return 0;
}

uint32_t TLangStore::AutoChooseLanguageByGroup() const { return FirstAllowedVariant(locale_.ThreadLocale()); }

uint32_t TLangStore::AutoChooseLanguage() const {
  const std::string country = LocaleName(locale_.ThreadLocale(), TLocaleField::EnglishCountryName);
  if (country.empty()) return FallbackLCID;
  for (uint32_t l = 1; l <= 0xFFFF; ++l) {
    // Values with no primary language, such as 1024 (the user default), could match a country
    // without naming a language.
    if ((l & kPrimaryLanguageMask) == 0) continue;
    const std::string name = LocaleName(l, TLocaleField::EnglishCountryName);
    if (name.empty() || name != country) continue;
    // A country can have several languages, so a match with no allowed variant lets the search go
    // on.
    if (const uint32_t chosen = FirstAllowedVariant(l)) return chosen;
  }
  return FallbackLCID;
}

void TLangStore::GenerateLangList() {
  LangList.clear();
  for (const uint32_t lcid : ItemLCIDs()) {
    if (lcid == kUnlistedLCID) continue;
    LangList.push_back({LocaleName(lcid, TLocaleField::EnglishLanguageName) + " (" +
                            LocaleName(lcid, TLocaleField::EnglishCountryName) + ") - " +
                            LocaleName(lcid, TLocaleField::NativeLanguageName),
                        lcid});
  }
}

std::string TLangStore::Text(uint32_t TextID, uint32_t requiredLCID) const {
  if (requiredLCID == 0) requiredLCID = CurrentLCID;
  int i = FindItemIndexByIDLCID(TextID, requiredLCID);
  // Falling back happens per text, so one missing translation does not switch the others.
  if (i < 0) i = FindItemIndexByIDLCID(TextID, FallbackLCID);
  return i >= 0 ? SanitizeUtf8(Items[static_cast<size_t>(i)].LocalText) : MissingText(TextID);
}

std::string MissingText(uint32_t TextID) { return ZeroPadded(static_cast<int32_t>(TextID), 10); }

uint32_t TLangStore::LangListNameToLCID(std::string_view n) const {
  const auto it = std::find_if(LangList.begin(), LangList.end(),
                               [&](const TLangListItem& entry) { return entry.EnglishName == n; });
  return it == LangList.end() ? 0 : it->LangLCID;
}

uint32_t TLangStore::LCIDFromINIValue(std::string_view value) const {
  int32_t number = 0;
  // A negative number wraps to a large LCID and then has to pass the same allowed test.
  const uint32_t wanted =
      TryStrToInt(AsciiLower(value), number) ? static_cast<uint32_t>(number) : locale_.ThreadLocale();
  return FindAllowedLCID(wanted) >= 0 ? wanted : FallbackLCID;
}
