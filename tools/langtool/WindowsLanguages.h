#pragma once
// The languages Windows knows, each by its locale identifier without a sort
// order, named as Windows names them in English. The language tool names a
// file's languages with it, shipped or not, and tells a number that is no
// language from one that is; the program itself asks Windows and never this.
#include <cstdint>
#include <string>

// "Czech (Czech Republic)"; empty for a number that is no Windows language.
std::string WindowsLanguageName(uint32_t lcid);
