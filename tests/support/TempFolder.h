#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes: the one such helper of the native and the Win32
// tests (portable C++, so both build it).
#include <atomic>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class TTempFolder {
public:
  TTempFolder() : dir_(MakeFresh()), path_(dir_.native() + std::filesystem::path::preferred_separator) {}
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // The folder in the platform's own form (UTF-16 on Windows) with a closing
  // separator, so that a name appended to it names a file inside.
  const std::filesystem::path::string_type& Path() const { return path_; }

private:
  // Named afresh for each object: tests of several programs run at once and
  // share the temporary folder.
  static std::filesystem::path MakeFresh() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path dir =
          temp / ("patch-test-" + std::to_string(random()) + "-" + std::to_string(++counter));
      if (std::filesystem::create_directory(dir)) return dir;
    }
    throw std::runtime_error("no fresh folder under " + temp.string());
  }

  std::filesystem::path dir_;
  std::filesystem::path::string_type path_;
};
