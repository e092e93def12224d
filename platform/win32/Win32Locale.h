#pragma once
// The locale seam answered by the platform: GetThreadLocale and
// GetLocaleInfoW, the answers converted to UTF-8; the ANSI code page is the
// system's (CP_ACP).
#include "platform/LocaleInfo.h"

// One process-wide instance; it holds no state.
const ILocaleQueries& Win32LocaleQueries();
