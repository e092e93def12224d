#pragma once
// The registry reader. A key is read through a small seam, so that what a
// value may hold, and what a reader makes of it, is portable code: Win32
// answers with the registry functions (platform/win32/Registry.h), tests
// with a table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Value types as the platform numbers them; every other number is a type
// the reader does not know and reads as bytes.
constexpr uint32_t RegStringType = 1;        // REG_SZ
constexpr uint32_t RegExpandStringType = 2;  // REG_EXPAND_SZ
constexpr uint32_t RegBinaryType = 3;        // REG_BINARY
constexpr uint32_t RegIntegerType = 4;       // REG_DWORD

struct TRegistryValue {
  bool Exists = false;  // false also when the value cannot be read
  uint32_t Type = 0;
  std::vector<uint8_t> Data;
};

class IRegistryKey {
public:
  virtual ~IRegistryKey() = default;
  // The names of the sub-keys, in the order in which the registry lists them.
  virtual std::vector<std::u16string> SubKeyNames() const = 0;
  virtual TRegistryValue Value(std::u16string_view name) const = 0;
};

// Copies a value's bytes to the front of buffer and returns their count; 0,
// buffer untouched, when the value is absent. A string or 32-bit number
// value, or one larger than buffer, raises ERegistryException
// ("Invalid data type for '%s'").
size_t ReadBinaryData(const IRegistryKey& key, std::u16string_view name, std::span<uint8_t> buffer);

// A string value up to its first NUL (an odd last byte is no code unit);
// empty when absent. A value of any other type raises ERegistryException.
std::u16string ReadString(const IRegistryKey& key, std::u16string_view name);
