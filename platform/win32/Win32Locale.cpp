/*
 * Answers locale queries through the Win32 API, which works in UTF-16: UTF-8 text is widened on
 * the way in and results are narrowed on the way out. Conversions to and from the ANSI code page
 * pass through UTF-16 too, and failures come back as empty strings.
 */
#include "Win32Locale.h"

#include <windows.h>

#include <climits>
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
    // Comes back as decimal digits in text, such as "1252", not as a number.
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
    // The size counts the closing null: "1252" needs a bufferChars of 5, and with 4 the call fails
    // and the result is empty, not cut short.
    if (GetLocaleInfoW(lcid, LocaleType(field), buffer.data(), bufferChars) == 0) return {};
    return Narrow(std::wstring_view(buffer.data(), wcsnlen(buffer.data(), buffer.size())));
  }

  std::string Utf8ToAnsi(std::string_view utf8) const override {
    const std::wstring text = Widen(utf8);
    // The API takes int lengths and treats a length of zero as an error.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    // The first call only measures. With an explicit length no closing null is counted, so the
    // string gets exactly the converted bytes.
    std::string ansi(static_cast<size_t>(
                         WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), static_cast<int>(ansi.size()), nullptr,
                        nullptr);
    return ansi;
  }

  std::string AnsiToUtf8(std::string_view ansi) const override {
    if (ansi.empty() || ansi.size() > INT_MAX) return {};
    const int length = static_cast<int>(ansi.size());
    std::wstring text(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, text.data(), static_cast<int>(text.size()));
    return Narrow(text);
  }
};
}  // namespace

const ILocaleQueries& Win32LocaleQueries() {
  static const TWin32LocaleQueries instance;
  return instance;
}
