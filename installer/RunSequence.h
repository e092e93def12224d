#pragma once
// The installer's whole run, from the application object to the forced exit.
// Errors that escape it are the entry's to show.
#include "installer/RunMode.h"

// Runs what the command line asked for (request); the entry has told the
// application whether the run is silent.
[[noreturn]] void RunSequence(const TRunRequest& request);
