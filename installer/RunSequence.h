#pragma once
// The installer's whole run, from the application object to the forced exit.
// Errors that escape it are the entry's to show.
[[noreturn]] void RunSequence();
