// The store's files on the host, where only the language tool and the native
// tests run: stdio, and sharing does not exist here. A host program keeps no
// settings: no INI value is found and none can be written.
#include "localization/LangStoreServices.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Exceptions.h"

namespace {
using TFile = std::unique_ptr<FILE, int (*)(FILE*)>;

TFile OpenForReading(const std::string& fileName) {
  TFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) throw EFOpenError(fileName, std::strerror(errno));
  return file;
}

std::vector<uint8_t> ReadUpTo(FILE* file, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  while (bytes.size() < limit) {
    const size_t n = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file);
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (n == 0) break;
  }
  if (std::ferror(file)) throw EReadError();
  return bytes;
}

class THostLangStoreFiles final : public ILangStoreFiles {
public:
  bool FileExists(const std::string& fileName) const override {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  std::vector<uint8_t> ReadFile(const std::string& fileName, const std::function<void()>& opened) const override {
    const TFile file = OpenForReading(fileName);
    if (opened) opened();
    return ReadUpTo(file.get(), SIZE_MAX);
  }

  std::vector<uint8_t> ReadFileHead(const std::string& fileName, size_t count) const override {
    return ReadUpTo(OpenForReading(fileName).get(), count);
  }

  std::string ProgramFileName() const override { return {}; }

  std::string ReadIniString(const std::string&, std::string_view, std::string_view,
                            std::string_view def) const override {
    return std::string(def);
  }

  void WriteIniString(const std::string& fileName, std::string_view, std::string_view,
                      std::string_view) const override {
    throw EIniFileException(fileName);
  }
};
}  // namespace

const ILangStoreFiles& SystemLangStoreFiles() {
  static const THostLangStoreFiles files;
  return files;
}
