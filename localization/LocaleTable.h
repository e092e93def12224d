#pragma once
// The locale seam answered from a table, for the host tool and native tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LocaleInfo.h"

struct TLocaleRow {
  uint32_t LCID = 0;
  std::string EnglishLanguage;
  std::string EnglishCountry;
  std::string NativeLanguage;
  std::string DefaultAnsiCodePage;
};

// Western European, the other code page a table can stand for than UTF-8,
// whose byte strings are the text's own bytes.
inline constexpr uint32_t kWesternCodePage = 1252;

class TLocaleTable final : public ILocaleQueries {
public:
  // ansiCodePage is kUtf8CodePage or kWesternCodePage.
  TLocaleTable(uint32_t threadLocale, std::vector<TLocaleRow> rows, uint32_t ansiCodePage = kUtf8CodePage);

  uint32_t ThreadLocale() const override { return threadLocale_; }
  // An LCID without a row, or an empty cell, answers as a failed query.
  std::string LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const override;
  // In code page 1252 a character it lacks becomes '?', as the platform's
  // conversion makes it.
  std::string Utf8ToAnsi(std::string_view utf8) const override;
  std::string AnsiToUtf8(std::string_view ansi) const override;

private:
  uint32_t threadLocale_;
  std::vector<TLocaleRow> rows_;
  uint32_t ansiCodePage_;
};

// The languages the program ships, with English (United Kingdom) as the
// thread locale.
const TLocaleTable& ShippedLocaleTable();
