/* Demo usbdevapi.dll: the device API; the demo knows no device. */
#include <windows.h>

__declspec(dllexport) DWORD WINAPI UsbDevCount(void) { return 0; }

__declspec(dllexport) BOOL WINAPI UsbDevOpen(DWORD index, HANDLE* device) {
  (void)index;
  *device = INVALID_HANDLE_VALUE;
  SetLastError(ERROR_DEV_NOT_EXIST);
  return FALSE;
}
