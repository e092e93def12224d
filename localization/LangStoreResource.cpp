// The store from the running program's resource: a source of its own, so
// that a program that loads only its resource links none of the file services.
#include "localization/LangStore.h"

bool TLangStore::LoadFromRes(int ResID, const IProgramResources& resources) {
  LoadFromBytes(resources.Resource(ResID));
  return true;
}
