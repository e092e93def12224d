#pragma once
// What the target choice asks of this machine (Win32): its drives, its files
// and the user's desktop folder.
#include <string>

#include "installer/TargetChoice.h"

// The current user's desktop folder, ending with '\'. Where the platform
// cannot report it, the folder of the running executable.
std::wstring GetDesktopFolder();

class TWin32TargetQueries : public ITargetQueries {
public:
  bool IsRemovable(const std::string& root) const override;
  bool VolumeLabel(const std::string& root, std::string& label) const override;
  bool SameLabel(const std::string& a, std::string_view b) const override;
  bool FileExists(const std::string& path) const override;
  std::wstring DesktopFolder() const override;
};

// ChooseTarget over this machine; an empty card reader or floppy does not
// make the system ask for a disk meanwhile.
TTarget ChooseTargetHere(const TRunRequest& request);
