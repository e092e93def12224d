// The host's file source: plain stdio. Sharing does not exist here.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "localization/LangFileSource.h"
#include "platform/Exceptions.h"

namespace {
using TFile = std::unique_ptr<FILE, int (*)(FILE*)>;

TFile OpenForReading(const std::string& fileName) {
  TFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  // errno is read at once, before another library call can change it.
  if (!file) throw EFOpenError(fileName, std::strerror(errno));
  return file;
}

std::vector<uint8_t> ReadUpTo(FILE* file, size_t limit) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  while (bytes.size() < limit) {
    // The request shrinks to what the limit still allows: a limit of 100000 asks for 65536 bytes,
    // then at most 34464.
    const size_t n = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file);
    bytes.insert(bytes.end(), chunk, chunk + n);
    // Zero bytes means either the end of the file or an error; ferror below tells them apart.
    if (n == 0) break;
  }
  if (std::ferror(file)) throw EReadError();
  return bytes;
}
}  // namespace

bool LangFileExists(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> ReadLangFile(const std::string& fileName, const std::function<void()>& opened) {
  const TFile file = OpenForReading(fileName);
  // An empty function is allowed and skipped.
  if (opened) opened();
  return ReadUpTo(file.get(), SIZE_MAX);
}

std::vector<uint8_t> ReadLangFileHead(const std::string& fileName, size_t count) {
  // The temporary file object lives until the whole expression ends, so the file stays open while
  // it is read.
  return ReadUpTo(OpenForReading(fileName).get(), count);
}
