// The running program's resources on Win32, read through the same checks as
// every other: a damaged directory entry is a missing resource, not a read
// past the program's image.
#include <windows.h>

#include "localization/LangStoreServices.h"
#include "platform/win32/ResourceStream.h"

namespace {
class TWin32ProgramResources final : public IProgramResources {
public:
  std::span<const uint8_t> Resource(int resID) const override {
    TResourceStream resource(nullptr, resID, RT_RCDATA);
    const auto bytes = resource.Read(resource.Size());
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  }
};
}  // namespace

const IProgramResources& SystemProgramResources() {
  static const TWin32ProgramResources resources;
  return resources;
}
