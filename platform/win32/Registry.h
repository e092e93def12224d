#pragma once
// The registry reader's seam answered by the registry functions.
#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/Registry.h"

// The key at path below root, opened for reading only; null when it cannot
// be opened.
std::unique_ptr<IRegistryKey> OpenKeyReadOnly(HKEY root, std::u16string_view path);
