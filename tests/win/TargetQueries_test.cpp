/*
 * Runs the target queries against the real system: the desktop folder, the search for the
 * configurator's folder and the search for a device drive. The folder test builds a temporary tree
 * in stages, and each check relies on what the earlier stages left on disk.
 */
#include "installer/TargetQueries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "WinTestSupport.h"
#include "platform/TextUtils.h"

TEST(TargetQueries, DesktopFolderEndsWithADelimiter) {
  const std::wstring desktop = GetDesktopFolder();
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(desktop.back(), L'\\');
  EXPECT_NE(GetFileAttributesW(desktop.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(TargetQueries, ConfiguratorFolderOnARealFolder) {
  const TTempFolder temp;
  const std::wstring root = temp.Path();
  const auto FindConfiguratorFolder = [](const std::wstring& root) {
    return Widen(FindConfiguratorFolderIn(Narrow(root), TWin32TargetQueries()));
  };
  EXPECT_EQ(FindConfiguratorFolder(root), L"");
  CreateDirectoryW((root + L"Configurator").c_str(), nullptr);
  WriteBytes(root + L"Configurator\\Orvel Configurator.exe", "");
  EXPECT_EQ(FindConfiguratorFolder(root), root + L"Configurator\\");
  CreateDirectoryW((root + L"Setup").c_str(), nullptr);
  CreateDirectoryW((root + L"Setup\\Configurator").c_str(), nullptr);
  CreateDirectoryW((root + L"Setup\\Configurator\\Orvel Configurator.exe").c_str(), nullptr);  // a folder
  EXPECT_EQ(FindConfiguratorFolder(root), root + L"Configurator\\");
}

TEST(TargetQueries, NoDeviceDriveIsFound) {
  EXPECT_FALSE(FindDeviceDriveIn(TWin32TargetQueries()).has_value());
}
