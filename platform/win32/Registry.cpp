/*
 * Reads registry keys behind the IRegistryKey interface, converting names between UTF-16 string
 * types. A key that cannot be opened gives a null pointer, and a value that cannot be read gives
 * an empty result, without an exception for either.
 */
#include "Registry.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/win32/Handles.h"

namespace {
// Copies unit by unit, which loses nothing because wchar_t has 16 bits on Windows.
std::wstring WideOf(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

class TWin32RegistryKey final : public IRegistryKey {
public:
  explicit TWin32RegistryKey(TRegKey key) : key_(std::move(key)) {}

  std::vector<std::u16string> SubKeyNames() const override {
    std::vector<std::u16string> names;
    wchar_t name[256];  // a key name has at most 255 characters
    for (DWORD index = 0;; ++index) {
      // Reset each round: the call takes the buffer size here and replaces it with the name's
      // length.
      DWORD length = std::size(name);
      if (RegEnumKeyExW(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return names;
      names.emplace_back(name, name + length);
    }
  }

  TRegistryValue Value(std::u16string_view name) const override {
    const std::wstring valueName = WideOf(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<uint8_t> data(size);
    LSTATUS status;
    // The value may grow between asking for its size and reading it.
    while ((status = RegQueryValueExW(key_.get(), valueName.c_str(), nullptr, &type, data.data(), &size)) ==
           ERROR_MORE_DATA)
      data.resize(size);
    if (status != ERROR_SUCCESS) return {};
    // The value may also have shrunk since its size was asked, so the data is cut to what was
    // read.
    data.resize(size);
    return {true, type, std::move(data)};
  }

private:
  TRegKey key_;
};
}  // namespace

std::unique_ptr<IRegistryKey> OpenKeyReadOnly(HKEY root, std::u16string_view path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, WideOf(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  // Owned before the allocation below, so the key is closed if that raises.
  TRegKey owned(key);
  return std::make_unique<TWin32RegistryKey>(std::move(owned));
}
