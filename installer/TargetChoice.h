#pragma once
// Where the files go: a folder from the command line, a device drive, or the
// desktop. The platform answers through ITargetQueries, so the order and the
// fallbacks can be checked without drives. A drive's paths and labels are
// UTF-8 here; the target folder is UTF-16 throughout, as the system gives it
// (command line, desktop) and takes it, so that it is never converted on its
// way (a name the system allows but UTF-8 cannot hold would not survive).
#include <optional>
#include <string>
#include <string_view>

#include "installer/ProgramNames.h"
#include "installer/RunMode.h"

// Volume labels of the product's device family, in the order tried.
inline constexpr std::string_view DeviceLabels[] = {"kestrelbox",  "kestrelbox2", "kestrelbox3",
                                                    "kestrelbox4", "kestrelbox5", "orvel one"};

class IDriveQueries {
public:
  virtual ~IDriveQueries() = default;
  virtual bool IsRemovable(const std::string& root) const = 0;
  // False when the label cannot be read (or does not fit 11 characters).
  virtual bool VolumeLabel(const std::string& root, std::string& label) const = 0;
  // The system's linguistic, case-insensitive equality.
  virtual bool SameLabel(const std::string& a, std::string_view b) const = 0;
};

// What else the choice asks of the platform.
class ITargetQueries : public IDriveQueries {
public:
  virtual bool FileExists(const std::string& path) const = 0;
  // The user's desktop folder, ending with '\'.
  virtual std::wstring DesktopFolder() const = 0;
};

struct TDevice {
  std::string Root;   // "e:\"
  std::string Label;  // as read from the drive
};

// The first removable drive from c to z whose label is a device label; none
// when no drive matches.
std::optional<TDevice> FindDeviceDriveIn(const IDriveQueries& drives);

// The sub-folder of root that holds the configurator, "Setup\Configurator\"
// winning over "Configurator\"; empty when neither does.
std::string FindConfiguratorFolderIn(const std::string& root, const ITargetQueries& queries);

// The target that the command line names, every "/" made "\" (folders are
// split at "\" only) and a closing "\" added unless it has one.
std::wstring TargetFromCommandLine(std::wstring_view folder);

// The target when the command line names none.
std::wstring TargetByDetection(const std::string& deviceRoot, const std::string& configuratorFolder,
                               const std::wstring& desktopFolder);

struct TTarget {
  std::wstring Folder;      // ends with '\'
  std::string DeviceLabel;  // empty unless the target is on a device drive
};

// The target of a run: the folder an update run names; else a device drive's
// configurator folder; else a folder on the desktop.
TTarget ChooseTarget(const TRunRequest& request, const ITargetQueries& queries);
