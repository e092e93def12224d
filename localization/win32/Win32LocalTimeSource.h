#pragma once
// The local-time seam answered by the platform.
#include "localization/LocalTimeSource.h"

// One process-wide instance; it holds no state.
const ILocalTimeSource& Win32LocalTimeSource();
