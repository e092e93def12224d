#include "Global.h"

TVersion AppVersion;
