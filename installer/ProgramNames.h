#pragma once
// The product's programs that the run meets by name: it writes both (they are
// rows of installer/PayloadTable.txt), ends both when they are running, and
// starts the configurator from the target folder.
#include <string_view>

inline constexpr std::string_view ConfiguratorExe = "Orvel Configurator.exe";
inline constexpr std::string_view MoveFilesExe = "Orvel Move Files.exe";
