#include "TargetChoice.h"

#include <algorithm>

#include "platform/TextUtils.h"

std::string FindDeviceDriveIn(const IDriveQueries& drives, std::string& label) {
  for (char letter = 'c'; letter <= 'z'; ++letter) {
    const std::string root = std::string(1, letter) + ":\\";
    std::string read;
    if (!drives.IsRemovable(root) || !drives.VolumeLabel(root, read)) continue;
    for (std::string_view known : DeviceLabels) {
      if (drives.SameLabel(read, known)) {
        label = read;
        return root;
      }
    }
  }
  return {};
}

std::string FindConfiguratorFolderIn(const std::string& root,
                                     const std::function<bool(const std::string&)>& fileExists) {
  std::string found;
  for (const char* sub : {"Configurator\\", "Setup\\Configurator\\"}) {
    const std::string folder = root + sub;
    if (fileExists(folder + std::string(ConfiguratorExe))) found = folder;
  }
  return found;
}

std::string TargetByDetection(const std::string& deviceRoot, const std::string& configuratorFolder,
                              const std::string& desktopFolder) {
  if (deviceRoot.empty()) return desktopFolder + "Orvel Configurator\\";
  return configuratorFolder.empty() ? deviceRoot + "Configurator\\" : configuratorFolder;
}

std::string TargetFromCommandLine(std::string_view folder) {
  std::string target(folder);
  std::replace(target.begin(), target.end(), '/', '\\');
  return IncludeTrailingPathDelimiter(target);
}
