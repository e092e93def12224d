#include "platform/win32/SystemFunctions.h"

#include <gtest/gtest.h>

namespace {
// The function lies in a library, not in this program, where the stand-ins
// for missing functions are.
template <typename TFunction>
bool FromALibrary(TFunction function) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(function), &module) &&
         module != GetModuleHandleW(nullptr);
}

// Every function of the table exists on this system under the name the table
// gives it: a misspelt name would be a stand-in, and its caller would quietly
// fall back for good.
TEST(SystemFunctions, EveryEntryIsFound) {
  EXPECT_TRUE(FromALibrary(Kernel32Functions().SetDefaultDllDirectories));
  const TUser32Functions& user32 = User32Functions();
  EXPECT_TRUE(FromALibrary(user32.AdjustWindowRectExForDpi));
  EXPECT_TRUE(FromALibrary(user32.GetDpiForWindow));
  const TShell32Functions& shell32 = Shell32Functions();
  EXPECT_TRUE(FromALibrary(shell32.SHGetFolderPathW));
  EXPECT_TRUE(FromALibrary(shell32.ShellExecuteW));
  const TVersionFunctions& version = VersionFunctions();
  EXPECT_TRUE(FromALibrary(version.GetFileVersionInfoSizeW));
  EXPECT_TRUE(FromALibrary(version.GetFileVersionInfoW));
  EXPECT_TRUE(FromALibrary(version.VerQueryValueW));
  EXPECT_TRUE(FromALibrary(ShlwapiFunctions().SHCreateMemStream));
  const TGdiplusFunctions& gdiplus = GdiplusFunctions();
  for (const bool found : {FromALibrary(gdiplus.GdiplusStartup), FromALibrary(gdiplus.GdipCreateBitmapFromStream),
                           FromALibrary(gdiplus.GdipDisposeImage), FromALibrary(gdiplus.GdipCreateFromHDC),
                           FromALibrary(gdiplus.GdipSetInterpolationMode), FromALibrary(gdiplus.GdipSetPixelOffsetMode),
                           FromALibrary(gdiplus.GdipDrawImageRectI), FromALibrary(gdiplus.GdipDeleteGraphics)})
    EXPECT_TRUE(found);
}

// A group is made once: its library stays loaded and a second call gives the
// same table.
TEST(SystemFunctions, AGroupIsMadeOnceAndKeepsItsLibrary) {
  EXPECT_EQ(&VersionFunctions(), &VersionFunctions());
  EXPECT_TRUE(GetModuleHandleW(L"version.dll"));
}

struct TVersionSizeFunctions : TSystemLibrary {
  explicit TVersionSizeFunctions(const wchar_t* library) : TSystemLibrary(library) {}
  decltype(&::GetFileVersionInfoSizeW) Present = Find<decltype(Present), DWORD{0}>("GetFileVersionInfoSizeW");
  decltype(&::GetFileVersionInfoSizeW) Absent = Find<decltype(Absent), DWORD{0}>("NoSuchFunction");
};

// A function the library lacks, and any function of a library the system
// lacks, is a stand-in that fails as the function reports failure: callable,
// never null.
TEST(SystemFunctions, AMissingFunctionFailsAsTheFunctionWould) {
  const TVersionSizeFunctions version(L"version.dll"), missing(L"nosuchlibrary.dll");
  EXPECT_TRUE(FromALibrary(version.Present));
  for (const auto standIn : {version.Absent, missing.Present}) {
    EXPECT_FALSE(FromALibrary(standIn));
    DWORD handle = 1;
    EXPECT_EQ(standIn(L"C:\\windows\\system32\\version.dll", &handle), 0u);
  }
}
}  // namespace
