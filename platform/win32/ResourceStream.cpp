#include "ResourceStream.h"

#include <string>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"

namespace {
const wchar_t* IdentifierName(int32_t resId) {
  if (resId < 0 || resId > 0xFFFF) throw EResNotFound(std::to_string(resId));
  return MAKEINTRESOURCEW(resId);
}
}  // namespace

TResourceStream::TResourceStream(HMODULE instance, int32_t resId, const wchar_t* resType)
    : TResourceStream(instance, IdentifierName(resId), resType) {}

TResourceStream::TResourceStream(HMODULE instance, const wchar_t* name, const wchar_t* resType) {
  const HRSRC info = FindResourceW(instance, name, resType);
  const HGLOBAL loaded = info ? LoadResource(instance, info) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = info ? SizeofResource(instance, info) : 0;
  if (!loaded || (!data && size > 0)) {
    throw EResNotFound(IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : Narrow(name));
  }
  bytes_ = {static_cast<const std::byte*>(data), size};
}

std::span<const std::byte> TResourceStream::Read(uint64_t count) {
  if (count > bytes_.size() - position_) throw EReadError();
  const auto piece = bytes_.subspan(static_cast<size_t>(position_), static_cast<size_t>(count));
  position_ += count;
  return piece;
}
