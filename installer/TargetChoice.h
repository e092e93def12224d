#pragma once
// Where the files go: a folder from the command line, a device drive, or the
// desktop. The platform answers through IDriveQueries and a file test, so
// the order and the fallbacks can be checked without drives.
#include <functional>
#include <string>
#include <string_view>

#include "installer/ProgramNames.h"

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

// The root ("e:\") of the first removable drive from c to z whose label is a
// device label; label receives it as read. Empty, with label untouched, when
// no drive matches.
std::string FindDeviceDriveIn(const IDriveQueries& drives, std::string& label);

// The sub-folder of root that holds the configurator, "Setup\Configurator\"
// winning over "Configurator\"; empty when neither does.
std::string FindConfiguratorFolderIn(const std::string& root,
                                     const std::function<bool(const std::string&)>& fileExists);

// The target that the command line names, every "/" made "\" (folders are
// split at "\" only) and a closing "\" added unless it has one.
std::string TargetFromCommandLine(std::string_view folder);

// The target when the command line names none.
std::string TargetByDetection(const std::string& deviceRoot, const std::string& configuratorFolder,
                              const std::string& desktopFolder);
