#pragma once
// The locale seam answered from a table, for the host tool and native tests.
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

class TLocaleTable final : public ILocaleQueries {
public:
  TLocaleTable(uint32_t threadLocale, std::vector<TLocaleRow> rows);

  uint32_t ThreadLocale() const override { return threadLocale_; }
  // An LCID without a row, or an empty cell, answers as a failed query.
  std::string LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const override;

private:
  uint32_t threadLocale_;
  std::vector<TLocaleRow> rows_;
};

// The languages the program ships, with English (United Kingdom) as the
// thread locale.
const TLocaleTable& ShippedLocaleTable();
