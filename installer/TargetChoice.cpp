/*
 * Decides the target folder without touching the system itself: each fact comes through the
 * queries object. ChooseTarget takes an update run's folder first, then looks for a device drive
 * and the configurator on it, and falls back to the desktop.
 */
#include "TargetChoice.h"

#include <algorithm>

#include "platform/TextUtils.h"

std::optional<TDevice> FindDeviceDriveIn(const IDriveQueries& drives) {
  for (char letter = 'c'; letter <= 'z'; ++letter) {
    const std::string root = std::string(1, letter) + ":\\";
    std::string read;
    // The cheap type test comes first, so labels are read from removable drives only; an
    // unreadable label skips the drive.
    if (!drives.IsRemovable(root) || !drives.VolumeLabel(root, read)) continue;
    for (std::string_view known : DeviceLabels) {
      if (drives.SameLabel(read, known)) return TDevice{root, read};
    }
  }
  return std::nullopt;
}

std::string FindConfiguratorFolderIn(const std::string& root, const ITargetQueries& queries) {
  std::string found;
  for (const char* sub : {"Configurator\\", "Setup\\Configurator\\"}) {
    const std::string folder = root + sub;
    // No early exit: a later hit overwrites an earlier one, which is how "Setup\Configurator\"
    // wins when both exist.
    if (queries.FileExists(folder + std::string(ConfiguratorExe))) found = folder;
  }
  return found;
}

// A device's folders are a drive letter and our own names: widened exactly.
std::wstring TargetByDetection(const std::string& deviceRoot, const std::string& configuratorFolder,
                               const std::wstring& desktopFolder) {
  // Without a device the folder goes below the desktop; for "e:\" with no configurator found the
  // result is "e:\Configurator\".
  if (deviceRoot.empty()) return desktopFolder + L"Orvel Configurator\\";
  return Widen(configuratorFolder.empty() ? deviceRoot + "Configurator\\" : configuratorFolder);
}

std::wstring TargetFromCommandLine(std::wstring_view folder) {
  std::wstring target(folder);
  // "D:/Tools/App" becomes "D:\Tools\App" here and "D:\Tools\App\" on return.
  std::replace(target.begin(), target.end(), L'/', L'\\');
  return IncludeTrailingPathDelimiter(target);
}

TTarget ChooseTarget(const TRunRequest& request, const ITargetQueries& queries) {
  // An update run with an empty folder goes on to detection like the other modes.
  if (request.Mode == TRunMode::Update && !request.Folder.empty())
    return {TargetFromCommandLine(request.Folder), ""};
  const std::optional<TDevice> device = FindDeviceDriveIn(queries);
  if (!device) return {TargetByDetection("", "", queries.DesktopFolder()), ""};
  return {TargetByDetection(device->Root, FindConfiguratorFolderIn(device->Root, queries), L""), device->Label};
}
