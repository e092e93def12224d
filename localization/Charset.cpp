#include "localization/LangStore.h"
#include "platform/IntConvert.h"

int CodePageToCharset(int CodePage) {
  struct TRow {
    int CodePage, Charset;
  };
  static constexpr TRow kTable[] = {
      {1250, 238}, {1251, 204}, {1252, 0},  {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178},
      {1257, 186}, {1258, 163}, {950, 136}, {949, 129},  {932, 128},  {874, 222},
  };
  for (const auto& row : kTable)
    if (row.CodePage == CodePage) return row.Charset;
  return -1;
}

int TLangStore::CP() const {
  // The answer is read through a buffer of six characters, as the locale's
  // default ANSI code page is never longer.
  return StrToInt(locale_.LocaleInfo(CurrentLCID, TLocaleField::DefaultAnsiCodePage, 6));
}

int TLangStore::Charset() const { return CodePageToCharset(CP()); }
