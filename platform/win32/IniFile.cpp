/*
 * Reads and writes single INI values, growing the read buffer until a value surely fits.
 */
#include "IniFile.h"

#include <windows.h>

#include "platform/TextUtils.h"

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& ident,
                                  const std::wstring& def) const {
  std::wstring value(2048, L'\0');
  for (;;) {
    const DWORD n = GetPrivateProfileStringW(section.c_str(), ident.c_str(), def.c_str(), value.data(),
                                             static_cast<DWORD>(value.size()), fileName_.c_str());
    // A value that fills the buffer to its last character may be cut short.
    if (n + 1 < value.size()) return value.substr(0, n);
    // A cut value returns the buffer size less one, 2047 at first, which looks the same as a value
    // of exactly that length. Both are read again with 4096.
    value.resize(value.size() * 2);
  }
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value) const {
  if (!WritePrivateProfileStringW(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
    throw EIniFileException(Narrow(fileName_));
}
