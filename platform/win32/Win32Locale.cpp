#include "Win32Locale.h"

#include <windows.h>

#include <vector>

#include "platform/TextUtils.h"

namespace {
LCTYPE LocaleType(TLocaleField field) {
  switch (field) {
    case TLocaleField::EnglishLanguageName:
      return LOCALE_SENGLANGUAGE;
    case TLocaleField::EnglishCountryName:
      return LOCALE_SENGCOUNTRY;
    case TLocaleField::NativeLanguageName:
      return LOCALE_SNATIVELANGNAME;
    case TLocaleField::DefaultAnsiCodePage:
      return LOCALE_IDEFAULTANSICODEPAGE;
  }
  return 0;
}

class TWin32LocaleQueries final : public ILocaleQueries {
public:
  uint32_t ThreadLocale() const override { return GetThreadLocale(); }

  std::string LocaleInfo(uint32_t lcid, TLocaleField field, int bufferChars) const override {
    if (bufferChars <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(bufferChars), L'\0');
    if (GetLocaleInfoW(lcid, LocaleType(field), buffer.data(), bufferChars) == 0) return {};
    return Narrow(std::wstring_view(buffer.data(), wcsnlen(buffer.data(), buffer.size())));
  }
};
}  // namespace

const ILocaleQueries& Win32LocaleQueries() {
  static const TWin32LocaleQueries instance;
  return instance;
}
