/*
 * Answers locale queries from rows held in memory and converts text between UTF-8 and the one ANSI
 * code page chosen at construction. A query finds its row by LCID, picks a cell and returns it
 * only if it fits the caller's buffer. Conversions either copy the bytes as they are, for UTF-8,
 * or go through UTF-16 one code unit at a time. The code page column of the rows plays no part in
 * them.
 */
#include "localization/LocaleTable.h"

#include "localization/LangStore.h"
#include "platform/TextUtils.h"

TLocaleTable::TLocaleTable(uint32_t threadLocale, std::vector<TLocaleRow> rows, uint32_t ansiCodePage)
    : threadLocale_(threadLocale), rows_(std::move(rows)), ansiCodePage_(ansiCodePage) {}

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

// Code page 1252 from 0x80 to 0x9F; the rest of it is Latin-1. The five
// bytes it leaves undefined map to the same C1 controls, as on the platform.
constexpr char16_t kWesternHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t WesternToUnit(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kWesternHigh[byte - 0x80] : byte; }

// Searches the forward mapping, so the two directions cannot drift apart: U+20AC is found at byte
// 0x80.
char UnitToWestern(char16_t unit) {
  for (unsigned byte = 0; byte < 256; ++byte)
    if (WesternToUnit(static_cast<uint8_t>(byte)) == unit) return static_cast<char>(byte);
  return '?';
}

// Counts code points by skipping continuation bytes (10xxxxxx): "български" is 9, though it takes
// 18 bytes, and so needs a bufferChars of at least 10.
size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string TLocaleTable::LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const {
  for (const auto& row : rows_) {
    // The first row with the LCID decides; a later duplicate is never consulted, even when this
    // one's cell does not fit.
    if (row.LCID != lcid) continue;
    const std::string& cell = Cell(row, field);
    // Like the platform: an answer that does not fit with its terminator fails.
    if (bufferChars <= 0 || CharCount(cell) >= static_cast<size_t>(bufferChars)) return {};
    return cell;
  }
  return {};
}

std::string TLocaleTable::Utf8ToAnsi(std::string_view utf8) const {
  if (ansiCodePage_ == kUtf8CodePage) return std::string(utf8);
  std::string ansi;
  for (const char16_t unit : Utf8ToUtf16(utf8)) ansi += UnitToWestern(unit);
  return ansi;
}

std::string TLocaleTable::AnsiToUtf8(std::string_view ansi) const {
  if (ansiCodePage_ == kUtf8CodePage) return std::string(ansi);
  std::u16string units;
  for (const char byte : ansi) units += WesternToUnit(static_cast<uint8_t>(byte));
  return Utf16ToUtf8(units);
}

// Built on the first call and shared from then on. It takes the default code page, UTF-8, so its
// conversions return their input unchanged.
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
