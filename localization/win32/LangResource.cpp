#include <windows.h>

#include "localization/LangStore.h"
#include "platform/Exceptions.h"

// Resource identifiers are 16-bit: a larger number must not reach another
// resource through MAKEINTRESOURCEW's truncation.
bool TLangStore::LoadFromRes(int ResID) {
  HRSRC found =
      ResID > 0 && ResID <= 0xFFFF ? FindResourceW(nullptr, MAKEINTRESOURCEW(ResID), RT_RCDATA) : nullptr;
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw EResNotFound(std::to_string(ResID));
  LoadFromBytes({static_cast<const uint8_t*>(data), SizeofResource(nullptr, found)});
  return true;
}
