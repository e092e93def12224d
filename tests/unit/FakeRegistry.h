#pragma once
// A registry key answered from a table, for the registry reader's seam.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Registry.h"

class TFakeKey final : public IRegistryKey {
public:
  std::vector<std::u16string> SubKeys;
  std::map<std::u16string, TRegistryValue, std::less<>> Values;

  std::vector<std::u16string> SubKeyNames() const override { return SubKeys; }
  TRegistryValue Value(std::u16string_view name) const override {
    const auto it = Values.find(name);
    return it == Values.end() ? TRegistryValue{} : it->second;
  }
};

inline TRegistryValue RegBytes(std::vector<uint8_t> data, uint32_t type = RegBinaryType) {
  return {true, type, std::move(data)};
}

// A string value as the registry keeps it: UTF-16LE ending in a NUL.
inline TRegistryValue RegText(std::u16string_view text, uint32_t type = RegStringType) {
  std::vector<uint8_t> data;
  for (const char16_t c : text) data.insert(data.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
  data.insert(data.end(), {0, 0});
  return {true, type, std::move(data)};
}
