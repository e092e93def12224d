/*
 * Gives a test its own directory under the system's temporary path, named after its suite and its
 * name, so that tests with different names do not share files.
 */
#pragma once
// A fixture with a fresh folder per test, removed afterwards, and helpers to
// write and read whole files in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

class TempFolderTest : public testing::Test {
protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / (std::string(test->test_suite_name()) + "_" + test->name());
    // A run that ended before TearDown may have left files here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, std::string_view bytes) const {
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // its path is returned.
    std::ofstream(Path(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }

  static std::string Read(const std::string& path) {
    std::stringstream s;
    // A missing file reads as "", just as an empty one does.
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
};
