#include "VersionInfo.h"

#include <windows.h>

#include <vector>

#include "platform/TextUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/LibraryLoading.h"
#include "platform/win32/WideString.h"

namespace {
// version.dll is not among the libraries Windows always takes from its own
// folder: named in the import table it would be looked for beside the program
// first. It is loaded from the system folder on first use and kept.
struct TVersionApi {
  TModule Library = LoadSystemLibrary(L"version.dll");
  decltype(&GetFileVersionInfoSizeW) InfoSize =
      LibraryFunction<decltype(&GetFileVersionInfoSizeW)>(Library.get(), "GetFileVersionInfoSizeW");
  decltype(&GetFileVersionInfoW) Info =
      LibraryFunction<decltype(&GetFileVersionInfoW)>(Library.get(), "GetFileVersionInfoW");
  decltype(&VerQueryValueW) QueryValue = LibraryFunction<decltype(&VerQueryValueW)>(Library.get(), "VerQueryValueW");
  bool Complete() const { return InfoSize && Info && QueryValue; }
};

const TVersionApi& VersionApi() {
  static const TVersionApi api;
  return api;
}

std::wstring TrimControls(std::wstring_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= 32) ++b;
  while (e > b && s[e - 1] <= 32) --e;
  return std::wstring(s.substr(b, e - b));
}

// The query path of a value under the first translation, or empty.
std::wstring StringPath(const TVersionApi& api, const std::vector<BYTE>& info, const std::wstring& valueName) {
  struct TTranslation {
    WORD Language, CodePage;
  };
  void* data = nullptr;
  UINT size = 0;
  if (!api.QueryValue(info.data(), L"\\VarFileInfo\\Translation", &data, &size) ||
      size < sizeof(TTranslation))
    return {};
  const auto* t = static_cast<const TTranslation*>(data);
  return L"\\StringFileInfo\\" + Widen(HexDigits(t->Language, 4) + HexDigits(t->CodePage, 4)) + L'\\' + valueName;
}
}  // namespace

std::wstring GetVersionInfoValue(const std::wstring& fileName, const std::wstring& valueName) {
  const TVersionApi& api = VersionApi();
  if (!api.Complete()) return {};
  const std::wstring file = fileName.empty() ? ExecutableFileName() : fileName;
  DWORD ignored = 0;
  const DWORD size = api.InfoSize(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<BYTE> info(size);
  if (!api.Info(file.c_str(), 0, size, info.data())) return {};
  const std::wstring path = StringPath(api, info, valueName);
  void* data = nullptr;
  UINT chars = 0;
  if (path.empty() || !api.QueryValue(info.data(), path.c_str(), &data, &chars) || chars == 0) return {};
  const auto* text = static_cast<const wchar_t*>(data);
  return TrimControls(std::wstring_view(text, chars));
}
