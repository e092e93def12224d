/*
 * Stands in for files, program resources and INI settings in one object, so a test can pass it to
 * any store call that needs them. A test fills the public maps, runs the store and then compares
 * the maps. A missing file or resource throws, while a missing INI value gives the caller's
 * default. The service methods are const, so what they record or write is kept in mutable members.
 */
#pragma once
// The store's services answered from tables, recording what the store asks:
// files by name, the program's name and resources, INI values by file,
// section and key.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "localization/LangStoreServices.h"
#include "platform/Exceptions.h"

class TFakeLangStoreServices : public ILangStoreFiles, public IProgramResources {
public:
  using TIniKey = std::tuple<std::string, std::string, std::string>;  // file, section, key

  std::map<std::string, std::vector<uint8_t>> Files;
  std::string Program;
  std::map<int, std::vector<uint8_t>> Resources;
  mutable std::map<TIniKey, std::string> Ini;  // the store writes its choice back
  // Names compare byte for byte: patch.ini and patch.INI are separate entries here.
  std::set<std::string> UnwritableIni;
  // INI and resource calls add nothing to this list.
  mutable std::vector<std::string> Asked;  // every file name asked about, in order

  bool FileExists(const std::string& fileName) const override {
    Asked.push_back(fileName);
    return Files.contains(fileName);
  }
  std::vector<uint8_t> ReadFile(const std::string& fileName, const std::function<void()>& opened) const override {
    // The lookup comes first, so a missing file throws before opened is called.
    const auto& bytes = Existing(fileName);
    if (opened) opened();
    return bytes;
  }
  std::vector<uint8_t> ReadFileHead(const std::string& fileName, size_t count) const override {
    const auto& bytes = Existing(fileName);
    // Clamped to the file's size, since a count beyond it would run past the end of the vector.
    return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(std::min(count, bytes.size()))};
  }
  std::string ProgramFileName() const override { return Program; }
  std::span<const uint8_t> Resource(int resID) const override {
    const auto found = Resources.find(resID);
    if (found == Resources.end()) throw EResNotFound(std::to_string(resID));
    return found->second;
  }
  std::string ReadIniString(const std::string& fileName, std::string_view section, std::string_view key,
                            std::string_view def) const override {
    const auto found = Ini.find({fileName, std::string(section), std::string(key)});
    return found == Ini.end() ? std::string(def) : found->second;
  }
  void WriteIniString(const std::string& fileName, std::string_view section, std::string_view key,
                      std::string_view value) const override {
    // Thrown before the assignment, so a failed write leaves Ini as it was.
    if (UnwritableIni.contains(fileName)) throw EIniFileException(fileName);
    Ini[{fileName, std::string(section), std::string(key)}] = value;
  }

private:
  const std::vector<uint8_t>& Existing(const std::string& fileName) const {
    // Recorded before the lookup, so names of missing files are listed too.
    Asked.push_back(fileName);
    const auto found = Files.find(fileName);
    if (found == Files.end()) throw EFOpenError(fileName, "The system cannot find the file specified.");
    return found->second;
  }
};
