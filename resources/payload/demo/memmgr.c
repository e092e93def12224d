/* Demo memmgr.dll: the product's memory helpers, over the process heap. */
#include <windows.h>

__declspec(dllexport) void* WINAPI MemMgrAlloc(SIZE_T size) { return HeapAlloc(GetProcessHeap(), 0, size); }

__declspec(dllexport) BOOL WINAPI MemMgrFree(void* block) { return HeapFree(GetProcessHeap(), 0, block); }
