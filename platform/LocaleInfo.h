#pragma once
// The one seam through which locale questions reach portable code. Win32
// answers with GetThreadLocale/GetLocaleInfoW; tests answer from a table.
#include <cstdint>
#include <string>
#include <string_view>

// The code page number of UTF-8.
inline constexpr uint32_t kUtf8CodePage = 65001;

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
  // Text between UTF-8 and the system's ANSI code page, in which the store
  // keeps its ANSI byte strings. What the code page cannot hold becomes its
  // default character.
  virtual std::string Utf8ToAnsi(std::string_view utf8) const = 0;
  virtual std::string AnsiToUtf8(std::string_view ansi) const = 0;
};
