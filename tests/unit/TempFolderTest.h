#pragma once
// A fixture with a fresh folder per test, removed afterwards, and helpers to
// write and read whole files in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

class TempFolderTest : public testing::Test {
protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }

  static std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
  }

  TTempFolder temp_;
  const std::filesystem::path& dir_ = temp_.Dir();
};
