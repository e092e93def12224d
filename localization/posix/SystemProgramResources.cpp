// A host program carries no resources of the kind the store reads.
#include <string>

#include "localization/LangStoreServices.h"
#include "platform/Exceptions.h"

namespace {
class THostProgramResources final : public IProgramResources {
public:
  std::span<const uint8_t> Resource(int resID) const override { throw EResNotFound(std::to_string(resID)); }
};
}  // namespace

const IProgramResources& SystemProgramResources() {
  static const THostProgramResources resources;
  return resources;
}
