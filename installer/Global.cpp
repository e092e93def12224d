/*
 * Defines the shared state: no store, zero progress and no error at start.
 */
#include "Global.h"

TLangStore* LangStore = nullptr;
TVersion AppVersion;
std::atomic<int32_t> CopyProgress{0};
std::atomic<int32_t> CopyError{0};
std::wstring CopyErrorFile;
