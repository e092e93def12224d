#include "ResourceStream.h"

#include <string>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"

namespace {
const wchar_t* IdentifierName(int32_t resId) {
  if (resId < 1 || resId > 0xFFFF) throw EResNotFound(std::to_string(resId));
  return MAKEINTRESOURCEW(resId);
}

// Whether size bytes at data lie within the image the loader mapped for the
// module. The resource directory is read as the file has it: an entry damaged
// after the build (a flipped bit in its address or size) points past the
// image, where reading faults, and the resource calls do not catch that.
bool InsideImage(HMODULE module, const void* data, DWORD size) {
  const auto base = reinterpret_cast<uintptr_t>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const uintptr_t imageSize = headers->OptionalHeader.SizeOfImage;
  const uintptr_t address = reinterpret_cast<uintptr_t>(data);
  return address >= base && address - base <= imageSize && size <= imageSize - (address - base);
}
}  // namespace

TResourceStream::TResourceStream(HMODULE instance, int32_t resId, const wchar_t* resType)
    : TResourceStream(instance, IdentifierName(resId), resType) {}

TResourceStream::TResourceStream(HMODULE instance, const wchar_t* name, const wchar_t* resType) {
  if (!instance) instance = GetModuleHandleW(nullptr);
  const HRSRC info = FindResourceW(instance, name, resType);
  const HGLOBAL loaded = info ? LoadResource(instance, info) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = info ? SizeofResource(instance, info) : 0;
  if (!loaded || (size > 0 && (!data || !InsideImage(instance, data, size))))
    throw EResNotFound(IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : Narrow(name));
  bytes_ = {static_cast<const std::byte*>(data), size};
}

std::span<const std::byte> TResourceStream::Read(uint64_t count) {
  if (count > bytes_.size() - position_) throw EReadError();
  const auto piece = bytes_.subspan(static_cast<size_t>(position_), static_cast<size_t>(count));
  position_ += count;
  return piece;
}
