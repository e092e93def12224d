#pragma once
// Process-wide state of the installer. Lives until the process ends.
#include "version/Version.h"

extern TVersion AppVersion;
