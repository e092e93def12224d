#pragma once
// The one seam through which locale questions reach portable code. Win32
// answers with GetThreadLocale/GetLocaleInfoW; tests answer from a table.
#include <cstdint>
#include <string>

enum class TLocaleField {
  EnglishLanguageName,  // LOCALE_SENGLANGUAGE
  EnglishCountryName,   // LOCALE_SENGCOUNTRY
  NativeLanguageName,   // LOCALE_SNATIVELANGNAME
  DefaultAnsiCodePage,  // LOCALE_IDEFAULTANSICODEPAGE, decimal text
};

class ILocaleQueries {
public:
  virtual ~ILocaleQueries() = default;
  virtual uint32_t ThreadLocale() const = 0;
  // The answer as UTF-8, read through a buffer of bufferChars characters
  // (terminator included); empty when the query fails, which it does, as
  // GetLocaleInfoW does, when the answer does not fit.
  virtual std::string LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const = 0;
};
