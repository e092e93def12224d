#pragma once
// Process-wide state of the installer, shared by the run sequence, the
// progress window and its worker. Everything here lives until the process
// ends; nothing is released first.
#include <atomic>
#include <cstdint>
#include <string>

#include "installer/TextIds.h"
#include "version/Version.h"

class TLangStore;


// Outcome codes of the extraction, also the program's exit code after it.
constexpr int32_t CopyErrorNone = 0;
constexpr int32_t CopyErrorCannotDelete = 1;  // an old file is there and could not be deleted
constexpr int32_t CopyErrorCannotCreate = 2;  // a file could not be written, or its payload is damaged

// The single store, created by the run sequence; complete before the worker
// starts and never modified afterwards, so lookups take no lock.
extern TLangStore* LangStore;
extern TVersion AppVersion;

// The worker writes CopyError and CopyErrorFile before it stores the final
// 100 into CopyProgress with release order; readers load CopyProgress with
// acquire order and look at the error fields only after they have seen 100.
extern std::atomic<int32_t> CopyProgress;
extern std::atomic<int32_t> CopyError;
extern std::wstring CopyErrorFile;
