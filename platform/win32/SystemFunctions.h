#pragma once
// Every system function the program looks up at run time instead of naming it
// in its import table, in one table. A function is looked up for one of two
// reasons: a system may lack it (an import the system lacks stops the program
// before its first line), or its library is one the program needs late or
// seldom, so that starting does not wait for that library and the libraries
// it brings, or one that Windows would look for beside the program first.
//
// Each group is made on its first use: its library is loaded from the system
// folder (LoadSystemLibrary), never from elsewhere, and kept until the process
// ends. A function the system lacks is null; each caller says what it does
// then.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
// GDI+'s headers expect min and max, which NOMINMAX keeps out of windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "platform/win32/LibraryLoading.h"

// One library of the system folder, loaded when its group is made. The
// library is never freed: its functions are called until the process ends.
class TSystemLibrary {
protected:
  explicit TSystemLibrary(const wchar_t* fileName) : library_(LoadSystemLibrary(fileName).release()) {}
  template <typename TFunction>
  TFunction Find(const char* name) const {
    return LibraryFunction<TFunction>(library_, name);
  }

private:
  HMODULE library_;
};

struct TKernel32Functions : TSystemLibrary {
  TKernel32Functions() : TSystemLibrary(L"kernel32.dll") {}
  // Windows 8, and Windows 7 with its loader update: limits every later load
  // by name to the system folder.
  decltype(&::SetDefaultDllDirectories) SetDefaultDllDirectories =
      Find<decltype(SetDefaultDllDirectories)>("SetDefaultDllDirectories");
};

struct TUser32Functions : TSystemLibrary {
  TUser32Functions() : TSystemLibrary(L"user32.dll") {}
  // Windows 10 (1607) and later: a window's frame and DPI per monitor.
  // Without them the system DPI applies.
  BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) =
      Find<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
  UINT(WINAPI* GetDpiForWindow)(HWND) = Find<decltype(GetDpiForWindow)>("GetDpiForWindow");
};

// The shell is large and brings OLE: it is loaded when first called, after the
// target is known or the files are written.
struct TShell32Functions : TSystemLibrary {
  TShell32Functions() : TSystemLibrary(L"shell32.dll") {}
  // The user's desktop folder.
  decltype(&::SHGetFolderPathW) SHGetFolderPathW = Find<decltype(SHGetFolderPathW)>("SHGetFolderPathW");
  // Starts the configurator once the files are in place.
  decltype(&::ShellExecuteW) ShellExecuteW = Find<decltype(ShellExecuteW)>("ShellExecuteW");
};

// version.dll is not among the libraries Windows always takes from its own
// folder: named in the import table it would be looked for beside the program
// first.
struct TVersionFunctions : TSystemLibrary {
  TVersionFunctions() : TSystemLibrary(L"version.dll") {}
  // The program's own version resource.
  decltype(&::GetFileVersionInfoSizeW) GetFileVersionInfoSizeW =
      Find<decltype(GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
  decltype(&::GetFileVersionInfoW) GetFileVersionInfoW = Find<decltype(GetFileVersionInfoW)>("GetFileVersionInfoW");
  decltype(&::VerQueryValueW) VerQueryValueW = Find<decltype(VerQueryValueW)>("VerQueryValueW");
};

// GDI+ and the memory stream it decodes from are loaded when the window's
// picture is first drawn: the window then shows without waiting for them and
// for what they bring (OLE and automation).
struct TShlwapiFunctions : TSystemLibrary {
  TShlwapiFunctions() : TSystemLibrary(L"shlwapi.dll") {}
  // A stream over a copy of the picture's bytes.
  decltype(&::SHCreateMemStream) SHCreateMemStream = Find<decltype(SHCreateMemStream)>("SHCreateMemStream");
};

struct TGdiplusFunctions : TSystemLibrary {
  TGdiplusFunctions() : TSystemLibrary(L"gdiplus.dll") {}
  // Started once, never shut down: the picture is drawn until the end.
  decltype(&Gdiplus::GdiplusStartup) GdiplusStartup = Find<decltype(GdiplusStartup)>("GdiplusStartup");
  // Decoding the picture, and freeing it.
  decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) GdipCreateBitmapFromStream =
      Find<decltype(GdipCreateBitmapFromStream)>("GdipCreateBitmapFromStream");
  decltype(&Gdiplus::DllExports::GdipDisposeImage) GdipDisposeImage =
      Find<decltype(GdipDisposeImage)>("GdipDisposeImage");
  // Drawing it, scaled, on a window's device context.
  decltype(&Gdiplus::DllExports::GdipCreateFromHDC) GdipCreateFromHDC =
      Find<decltype(GdipCreateFromHDC)>("GdipCreateFromHDC");
  decltype(&Gdiplus::DllExports::GdipSetInterpolationMode) GdipSetInterpolationMode =
      Find<decltype(GdipSetInterpolationMode)>("GdipSetInterpolationMode");
  decltype(&Gdiplus::DllExports::GdipSetPixelOffsetMode) GdipSetPixelOffsetMode =
      Find<decltype(GdipSetPixelOffsetMode)>("GdipSetPixelOffsetMode");
  decltype(&Gdiplus::DllExports::GdipDrawImageRectI) GdipDrawImageRectI =
      Find<decltype(GdipDrawImageRectI)>("GdipDrawImageRectI");
  decltype(&Gdiplus::DllExports::GdipDeleteGraphics) GdipDeleteGraphics =
      Find<decltype(GdipDeleteGraphics)>("GdipDeleteGraphics");
};

// Each group, made on the first call and kept.
const TKernel32Functions& Kernel32Functions();
const TUser32Functions& User32Functions();
const TShell32Functions& Shell32Functions();
const TVersionFunctions& VersionFunctions();
const TShlwapiFunctions& ShlwapiFunctions();
const TGdiplusFunctions& GdiplusFunctions();
