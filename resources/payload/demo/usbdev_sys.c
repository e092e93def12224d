/* Demo usbdev.sys / usbdev64.sys: a kernel-mode driver that loads, registers
   its unload routine and does nothing else. Built freestanding: no imports. */
#include <ddk/wdm.h>

static void NTAPI UsbDevUnload(PDRIVER_OBJECT driver) { (void)driver; }

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
  (void)registryPath;
  driver->DriverUnload = UsbDevUnload;
  return STATUS_SUCCESS;
}
