#include "platform/win32/SystemFunctions.h"

#include <gtest/gtest.h>

// Every function of the table exists on this system under the name the table
// gives it: a misspelt name would be null, and its caller would quietly fall
// back for good.
TEST(SystemFunctions, EveryEntryIsFound) {
  EXPECT_TRUE(Kernel32Functions().SetDefaultDllDirectories);
  const TUser32Functions& user32 = User32Functions();
  EXPECT_TRUE(user32.AdjustWindowRectExForDpi);
  EXPECT_TRUE(user32.GetDpiForWindow);
  const TShell32Functions& shell32 = Shell32Functions();
  EXPECT_TRUE(shell32.SHGetFolderPathW);
  EXPECT_TRUE(shell32.ShellExecuteW);
  const TVersionFunctions& version = VersionFunctions();
  EXPECT_TRUE(version.GetFileVersionInfoSizeW);
  EXPECT_TRUE(version.GetFileVersionInfoW);
  EXPECT_TRUE(version.VerQueryValueW);
  EXPECT_TRUE(ShlwapiFunctions().SHCreateMemStream);
  const TGdiplusFunctions& gdiplus = GdiplusFunctions();
  for (const bool found : {!!gdiplus.GdiplusStartup, !!gdiplus.GdipCreateBitmapFromStream, !!gdiplus.GdipDisposeImage,
                           !!gdiplus.GdipCreateFromHDC, !!gdiplus.GdipSetInterpolationMode,
                           !!gdiplus.GdipSetPixelOffsetMode, !!gdiplus.GdipDrawImageRectI,
                           !!gdiplus.GdipDeleteGraphics})
    EXPECT_TRUE(found);
}

// A group is made once: its library stays loaded and a second call gives the
// same table.
TEST(SystemFunctions, AGroupIsMadeOnceAndKeepsItsLibrary) {
  EXPECT_EQ(&VersionFunctions(), &VersionFunctions());
  EXPECT_TRUE(GetModuleHandleW(L"version.dll"));
}
