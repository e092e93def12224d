#include "localization/LocaleTable.h"

#include "localization/LangStore.h"

TLocaleTable::TLocaleTable(uint32_t threadLocale, std::vector<TLocaleRow> rows)
    : threadLocale_(threadLocale), rows_(std::move(rows)) {}

namespace {
const std::string& Cell(const TLocaleRow& row, TLocaleField field) {
  switch (field) {
    case TLocaleField::EnglishLanguageName:
      return row.EnglishLanguage;
    case TLocaleField::EnglishCountryName:
      return row.EnglishCountry;
    case TLocaleField::NativeLanguageName:
      return row.NativeLanguage;
    case TLocaleField::DefaultAnsiCodePage:
      break;
  }
  return row.DefaultAnsiCodePage;
}

size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string TLocaleTable::LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const {
  for (const auto& row : rows_) {
    if (row.LCID != lcid) continue;
    const std::string& cell = Cell(row, field);
    // Like the platform: an answer that does not fit with its terminator fails.
    if (bufferChars <= 0 || CharCount(cell) >= static_cast<size_t>(bufferChars)) return {};
    return cell;
  }
  return {};
}

const TLocaleTable& ShippedLocaleTable() {
  static const TLocaleTable table(FallbackLCID, {
                                                    {1033, "English", "United States", "English", "1252"},
                                                    {2057, "English", "United Kingdom", "English", "1252"},
                                                    {1045, "Polish", "Poland", "polski", "1250"},
                                                    {1031, "German", "Germany", "Deutsch", "1252"},
                                                    {1026, "Bulgarian", "Bulgaria", "български", "1251"},
                                                });
  return table;
}
