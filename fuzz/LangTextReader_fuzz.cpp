// Any bytes given to the text-form reader load or raise the conversion error
// or the line list's index error; what was added stays usable.
#include "fuzz/LangStoreChecks.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLangStore store(ShippedLocaleTable());
  int line = -1;
  try {
    store.LoadTextForm({reinterpret_cast<const char*>(data), size}, &line);
  } catch (const EConvertError&) {
    FUZZ_CHECK(line > 0);
  } catch (const EListIndexError&) {
    FUZZ_CHECK(line >= 0);
  }
  CheckLookups(store);
  CheckImageRoundTrip(store);
  CheckTextRoundTrip(store);
  return 0;
}
