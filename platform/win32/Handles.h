#pragma once
// RAII owners for the platform's handle kinds in use, one type per kind.
#include <windows.h>
#include <unknwn.h>

#include "platform/UniqueResource.h"

// Kernel handles fail as INVALID_HANDLE_VALUE (CreateFileW,
// CreateToolhelp32Snapshot) or as NULL (OpenProcess, CreateThread,
// CreateEventW); neither is a handle, whichever call it came from.
struct TKernelHandleTraits {
  using Type = HANDLE;
  static Type Invalid() { return nullptr; }
  static bool Owns(Type h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Type h) { CloseHandle(h); }
};
struct TRegKeyTraits {  // RegOpenKeyExW: NULL
  using Type = HKEY;
  static Type Invalid() { return nullptr; }
  static void Close(Type k) { RegCloseKey(k); }
};
struct TModuleTraits {  // LoadLibraryExW: NULL
  using Type = HMODULE;
  static Type Invalid() { return nullptr; }
  static void Close(Type m) { FreeLibrary(m); }
};
struct TGdiObjectTraits {
  using Type = HGDIOBJ;
  static Type Invalid() { return nullptr; }
  static void Close(Type o) { DeleteObject(o); }
};

struct TWindowTraits {  // CreateWindowExW: NULL
  using Type = HWND;
  static Type Invalid() { return nullptr; }
  static void Close(Type w) { DestroyWindow(w); }
};
struct TUnknownTraits {  // a COM interface pointer, e.g. the IStream of SHCreateMemStream
  using Type = IUnknown*;
  static Type Invalid() { return nullptr; }
  static void Close(Type u) { u->Release(); }
};

using THandle = TUniqueResource<TKernelHandleTraits>;
using TFileHandle = THandle;
using TRegKey = TUniqueResource<TRegKeyTraits>;
using TModule = TUniqueResource<TModuleTraits>;
using TGdiObject = TUniqueResource<TGdiObjectTraits>;
using TWindow = TUniqueResource<TWindowTraits>;
using TUnknown = TUniqueResource<TUnknownTraits>;
