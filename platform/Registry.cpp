/*
 * Turns raw registry values into bytes or UTF-16 text. Both readers fetch the value through
 * IRegistryKey, treat an absent one as an empty result, and raise the same error for a type they
 * do not accept.
 */
#include "Registry.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"

namespace {
bool IsStringType(uint32_t type) { return type == RegStringType || type == RegExpandStringType; }

[[noreturn]] void InvalidDataType(std::u16string_view name) {
  throw ERegistryException::InvalidDataType(Utf16ToUtf8(name));
}
}  // namespace

size_t ReadBinaryData(const IRegistryKey& key, std::u16string_view name, std::span<uint8_t> buffer) {
  const TRegistryValue value = key.Value(name);
  if (!value.Exists) return 0;
  // The size test guards the copy below, which checks no bounds itself.
  if (IsStringType(value.Type) || value.Type == RegIntegerType || value.Data.size() > buffer.size())
    InvalidDataType(name);
  std::copy(value.Data.begin(), value.Data.end(), buffer.begin());
  return value.Data.size();
}

std::u16string ReadString(const IRegistryKey& key, std::u16string_view name) {
  const TRegistryValue value = key.Value(name);
  if (!value.Exists) return {};
  if (!IsStringType(value.Type)) InvalidDataType(name);
  std::u16string text;
  for (size_t i = 0; i + 1 < value.Data.size(); i += 2) {
    // Code units are stored low byte first: 0x41, 0x00 gives 'A'.
    const auto unit = static_cast<char16_t>(value.Data[i] | value.Data[i + 1] << 8);
    if (unit == u'\0') break;
    text += unit;
  }
  return text;
}
