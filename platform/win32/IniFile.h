#pragma once
// An INI file through the platform's profile functions, which find sections
// and keys ignoring case and create the file and the section on a write.
#include <string>

#include "platform/Exceptions.h"

class TIniFile {
public:
  explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

  const std::wstring& FileName() const { return fileName_; }

  // The key's value, of any length, or def when the file, the section or the
  // key is absent.
  std::wstring ReadString(const std::wstring& section, const std::wstring& ident, const std::wstring& def) const;
  // Raises EIniFileException when the file cannot be written.
  void WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& value) const;

private:
  std::wstring fileName_;
};
