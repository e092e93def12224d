/* Demo gfxlib.dll: the product's drawing helpers. */
#include <windows.h>

__declspec(dllexport) BOOL WINAPI GfxFillRect(HDC dc, const RECT* rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return FALSE;
  const int done = FillRect(dc, rect, brush);
  DeleteObject(brush);
  return done != 0;
}
