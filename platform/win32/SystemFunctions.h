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
// ends. An entry is never null: where the system lacks the function (or its
// library), the entry is a stand-in that fails as the function itself reports
// failure, with the result each entry names, so that callers take their one
// failure path for both and never test an entry first.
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

// The stand-in for a missing system function of type TFunction: whatever it
// is given, it returns kFailure, the result by which the function reports
// that it failed.
template <typename TFunction>
struct TMissingFunction;
template <typename TResult, typename... TArgs>
struct TMissingFunction<TResult(WINAPI*)(TArgs...)> {
  template <TResult kFailure>
  static TResult WINAPI Fails(TArgs...) {
    return kFailure;
  }
};

// One library of the system folder, loaded when its group is made. The
// library is never freed: its functions are called until the process ends.
class TSystemLibrary {
protected:
  explicit TSystemLibrary(const wchar_t* fileName) : library_(LoadSystemLibrary(fileName).release()) {}
  // The library's function of that name, else the stand-in that returns kFailure.
  template <typename TFunction, auto kFailure>
  TFunction Find(const char* name) const {
    const TFunction found = LibraryFunction<TFunction>(library_, name);
    return found ? found : &TMissingFunction<TFunction>::template Fails<kFailure>;
  }

private:
  HMODULE library_;
};

struct TKernel32Functions : TSystemLibrary {
  TKernel32Functions() : TSystemLibrary(L"kernel32.dll") {}
  // Windows 8, and Windows 7 with its loader update: limits every later load
  // by name to the system folder.
  decltype(&::SetDefaultDllDirectories) SetDefaultDllDirectories =
      Find<decltype(SetDefaultDllDirectories), FALSE>("SetDefaultDllDirectories");
};

struct TUser32Functions : TSystemLibrary {
  TUser32Functions() : TSystemLibrary(L"user32.dll") {}
  // Windows 10 (1607) and later: a window's frame and DPI per monitor.
  // Without them the system DPI applies.
  BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) =
      Find<decltype(AdjustWindowRectExForDpi), FALSE>("AdjustWindowRectExForDpi");
  UINT(WINAPI* GetDpiForWindow)(HWND) = Find<decltype(GetDpiForWindow), 0u>("GetDpiForWindow");
};

// The shell is large and brings OLE: it is loaded when first called, after the
// target is known or the files are written.
struct TShell32Functions : TSystemLibrary {
  TShell32Functions() : TSystemLibrary(L"shell32.dll") {}
  // The user's desktop folder.
  decltype(&::SHGetFolderPathW) SHGetFolderPathW = Find<decltype(SHGetFolderPathW), E_NOTIMPL>("SHGetFolderPathW");
  // Starts the configurator once the files are in place.
  decltype(&::ShellExecuteW) ShellExecuteW = Find<decltype(ShellExecuteW), nullptr>("ShellExecuteW");
};

// version.dll is not among the libraries Windows always takes from its own
// folder: named in the import table it would be looked for beside the program
// first.
struct TVersionFunctions : TSystemLibrary {
  TVersionFunctions() : TSystemLibrary(L"version.dll") {}
  // The program's own version resource.
  decltype(&::GetFileVersionInfoSizeW) GetFileVersionInfoSizeW =
      Find<decltype(GetFileVersionInfoSizeW), DWORD{0}>("GetFileVersionInfoSizeW");
  decltype(&::GetFileVersionInfoW) GetFileVersionInfoW =
      Find<decltype(GetFileVersionInfoW), FALSE>("GetFileVersionInfoW");
  decltype(&::VerQueryValueW) VerQueryValueW = Find<decltype(VerQueryValueW), FALSE>("VerQueryValueW");
};

// GDI+ and the memory stream it decodes from are loaded when the window's
// picture is first drawn: the window then shows without waiting for them and
// for what they bring (OLE and automation).
struct TShlwapiFunctions : TSystemLibrary {
  TShlwapiFunctions() : TSystemLibrary(L"shlwapi.dll") {}
  // A stream over a copy of the picture's bytes.
  decltype(&::SHCreateMemStream) SHCreateMemStream = Find<decltype(SHCreateMemStream), nullptr>("SHCreateMemStream");
};

struct TGdiplusFunctions : TSystemLibrary {
  TGdiplusFunctions() : TSystemLibrary(L"gdiplus.dll") {}
  // Started once, never shut down: the picture is drawn until the end.
  decltype(&Gdiplus::GdiplusStartup) GdiplusStartup =
      Find<decltype(GdiplusStartup), Gdiplus::GenericError>("GdiplusStartup");
  // Decoding the picture, and freeing it.
  decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) GdipCreateBitmapFromStream =
      Find<decltype(GdipCreateBitmapFromStream), Gdiplus::GenericError>("GdipCreateBitmapFromStream");
  decltype(&Gdiplus::DllExports::GdipDisposeImage) GdipDisposeImage =
      Find<decltype(GdipDisposeImage), Gdiplus::GenericError>("GdipDisposeImage");
  // Drawing it, scaled, on a window's device context.
  decltype(&Gdiplus::DllExports::GdipCreateFromHDC) GdipCreateFromHDC =
      Find<decltype(GdipCreateFromHDC), Gdiplus::GenericError>("GdipCreateFromHDC");
  decltype(&Gdiplus::DllExports::GdipSetInterpolationMode) GdipSetInterpolationMode =
      Find<decltype(GdipSetInterpolationMode), Gdiplus::GenericError>("GdipSetInterpolationMode");
  decltype(&Gdiplus::DllExports::GdipSetPixelOffsetMode) GdipSetPixelOffsetMode =
      Find<decltype(GdipSetPixelOffsetMode), Gdiplus::GenericError>("GdipSetPixelOffsetMode");
  decltype(&Gdiplus::DllExports::GdipDrawImageRectI) GdipDrawImageRectI =
      Find<decltype(GdipDrawImageRectI), Gdiplus::GenericError>("GdipDrawImageRectI");
  decltype(&Gdiplus::DllExports::GdipDeleteGraphics) GdipDeleteGraphics =
      Find<decltype(GdipDeleteGraphics), Gdiplus::GenericError>("GdipDeleteGraphics");
};

// Each group, made on the first call and kept.
const TKernel32Functions& Kernel32Functions();
const TUser32Functions& User32Functions();
const TShell32Functions& Shell32Functions();
const TVersionFunctions& VersionFunctions();
const TShlwapiFunctions& ShlwapiFunctions();
const TGdiplusFunctions& GdiplusFunctions();
