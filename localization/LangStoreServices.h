#pragma once
// What the store asks of the platform besides locale questions, as two seams:
// the files it reads and writes (language files, and the INI file of the
// language choice found by the running program's name) and the running
// program's resources. Win32 answers with CreateFileW, the profile functions
// and the program's mapped image (win32/); the host with stdio (posix/);
// tests with a table. Names and texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ILangStoreFiles {
public:
  virtual ~ILangStoreFiles() = default;

  // An existing file (not a folder).
  virtual bool FileExists(const std::string& fileName) const = 0;
  // The whole content of an existing file opened for reading with no
  // sharing, so that other attempts to open it fail while a load holds it.
  // opened runs once the file is open, before anything is read. Raises
  // EFOpenError when it cannot be opened, EReadError when a read fails.
  virtual std::vector<uint8_t> ReadFile(const std::string& fileName, const std::function<void()>& opened) const = 0;
  // Up to count first bytes, the file opened letting others read and write
  // it. Raises EFOpenError when it cannot be opened.
  virtual std::vector<uint8_t> ReadFileHead(const std::string& fileName, size_t count) const = 0;

  // The running program's full file name; empty when the platform cannot tell.
  virtual std::string ProgramFileName() const = 0;
  // The value of key in section of an INI file, or def when the file, the
  // section or the key is absent. Sections and keys are found ignoring case.
  virtual std::string ReadIniString(const std::string& fileName, std::string_view section, std::string_view key,
                                    std::string_view def) const = 0;
  // Creates the file and the section as needed; raises EIniFileException
  // naming the file when it cannot be written.
  virtual void WriteIniString(const std::string& fileName, std::string_view section, std::string_view key,
                              std::string_view value) const = 0;
};

class IProgramResources {
public:
  virtual ~IProgramResources() = default;
  // The bytes of the running program's raw-data resource resID, valid while
  // the program runs. Raises EResNotFound ("Resource 4000 not found") when
  // it has none, or when the bytes its entry names lie outside the program
  // (a damaged entry).
  virtual std::span<const uint8_t> Resource(int resID) const = 0;
};

// The platform's own, one process-wide instance each, holding no state: what
// the store's calls use unless the caller gives others. Each build links the
// ones of its platform; each is a library member of its own, so a program
// links only what it names (the installer: the resources).
const ILangStoreFiles& SystemLangStoreFiles();
const IProgramResources& SystemProgramResources();
