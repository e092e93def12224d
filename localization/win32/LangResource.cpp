#include <windows.h>

#include "localization/LangStore.h"
#include "platform/win32/ResourceStream.h"

// The resource is read through the same checks as every other: a damaged
// directory entry is a missing resource, not a read past the program's image.
bool TLangStore::LoadFromRes(int ResID) {
  TResourceStream resource(nullptr, ResID, RT_RCDATA);
  const auto bytes = resource.Read(resource.Size());
  LoadFromBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  return true;
}
