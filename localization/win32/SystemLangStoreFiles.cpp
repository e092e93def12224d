// The store's files on Win32: CreateFileW, so the sharing rules are the
// platform's, and the profile functions.
#include "localization/LangStoreServices.h"

#include <windows.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/Handles.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/SystemError.h"

namespace {
// Raises EFOpenError instead of returning an empty handle, so callers use the result unchecked.
// The shareMode is what others may do with the file while this handle is open.
TFileHandle OpenForReading(const std::string& fileName, DWORD shareMode) {
  TFileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) ThrowSystemError<EFOpenError>(GetLastError(), fileName);
  return file;
}

std::vector<uint8_t> ReadUpTo(HANDLE file, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  while (bytes.size() < limit) {
    DWORD n = 0;
    // The minimum is taken in size_t and is at most 65536, so the cast to DWORD loses nothing even
    // when limit is SIZE_MAX.
    const DWORD want = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
    if (!::ReadFile(file, chunk, want, &n, nullptr)) throw EReadError();
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

class TWin32LangStoreFiles final : public ILangStoreFiles {
public:
  // The leading :: is needed: the member of the same name would otherwise hide the platform
  // helper, which takes a wide name.
  bool FileExists(const std::string& fileName) const override { return ::FileExists(Widen(fileName)); }

  std::vector<uint8_t> ReadFile(const std::string& fileName, const std::function<void()>& opened) const override {
    // Exclusive access: nobody else can open the file for reading or writing until file goes out
    // of scope, after the last read.
    const TFileHandle file = OpenForReading(fileName, 0);
    if (opened) opened();
    return ReadUpTo(file.get(), SIZE_MAX);
  }

  std::vector<uint8_t> ReadFileHead(const std::string& fileName, size_t count) const override {
    // Sharing reads and writes lets the head be read while others have the file open, provided
    // their own share modes allow it. The temporary handle lives to the end of the full
    // expression, so it closes only after ReadUpTo has returned.
    return ReadUpTo(OpenForReading(fileName, FILE_SHARE_READ | FILE_SHARE_WRITE).get(), count);
  }

  std::string ProgramFileName() const override { return Narrow(ExecutableFileName()); }

  std::string ReadIniString(const std::string& fileName, std::string_view section, std::string_view key,
                            std::string_view def) const override {
    // The profile functions work in UTF-16, so name, section, key and default are widened on the
    // way in and the answer is narrowed on the way out.
    return Narrow(TIniFile(Widen(fileName)).ReadString(Widen(section), Widen(key), Widen(def)));
  }

  void WriteIniString(const std::string& fileName, std::string_view section, std::string_view key,
                      std::string_view value) const override {
    TIniFile(Widen(fileName)).WriteString(Widen(section), Widen(key), Widen(value));
  }
};
}  // namespace

// The object has no fields, so one instance, built on the first call, serves every caller.
const ILangStoreFiles& SystemLangStoreFiles() {
  static const TWin32LangStoreFiles files;
  return files;
}
