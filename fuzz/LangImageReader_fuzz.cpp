// Any bytes given to the image reader load or raise "Stream read error".
#include "fuzz/LangStoreChecks.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLangStore store(ShippedLocaleTable());
  try {
    store.LoadFromBytes({data, size});
  } catch (const EReadError&) {
  }
  CheckLookups(store);
  CheckImageRoundTrip(store);
  CheckTextRoundTrip(store);
  return 0;
}
