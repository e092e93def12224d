/*
 * Reads one string from a file's version resource: the resource is loaded into a buffer, its
 * translation table gives the path of the value, and the text found there is trimmed and copied
 * out.
 */
#include "VersionInfo.h"

#include <windows.h>

#include <vector>

#include "platform/TextUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/SystemFunctions.h"

namespace {
std::wstring TrimControls(std::wstring_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= 32) ++b;
  while (e > b && s[e - 1] <= 32) --e;
  return std::wstring(s.substr(b, e - b));
}

// The query path of a value under the first translation, or empty.
std::wstring StringPath(const TVersionFunctions& api, const std::vector<BYTE>& info, const std::wstring& valueName) {
  struct TTranslation {
    WORD Language, CodePage;
  };
  void* data = nullptr;
  UINT size = 0;
  if (!api.VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &data, &size) ||
      size < sizeof(TTranslation))
    return {};
  const auto* t = static_cast<const TTranslation*>(data);
  // Language 0x0409 with code page 0 gives the block name 04090000, four hexadecimal digits for
  // each number.
  return L"\\StringFileInfo\\" + Widen(HexDigits(t->Language, 4) + HexDigits(t->CodePage, 4)) + L'\\' + valueName;
}
}  // namespace

std::wstring GetVersionInfoValue(const std::wstring& fileName, const std::wstring& valueName) {
  const TVersionFunctions& api = VersionFunctions();
  const std::wstring file = fileName.empty() ? ExecutableFileName() : fileName;
  DWORD ignored = 0;
  const DWORD size = api.GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<BYTE> info(size);
  if (!api.GetFileVersionInfoW(file.c_str(), 0, size, info.data())) return {};
  const std::wstring path = StringPath(api, info, valueName);
  void* data = nullptr;
  UINT chars = 0;
  if (path.empty() || !api.VerQueryValueW(info.data(), path.c_str(), &data, &chars) || chars == 0) return {};
  const auto* text = static_cast<const wchar_t*>(data);
  // The count includes the closing null, which the trimming removes as code 0. The text lies
  // inside info, so it has to be copied before the buffer goes.
  return TrimControls(std::wstring_view(text, chars));
}
