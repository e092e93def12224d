#include "platform/win32/Picture.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

TEST(Picture, DecodesTheWindowPictureWithItsAlpha) {
  const TPicture picture = TPicture::FromResource(GetModuleHandleW(nullptr), L"TFORM1_IMAGE1");
  EXPECT_EQ(picture.Width(), 96);
  EXPECT_EQ(picture.Height(), 96);

  // Drawn over white, a transparent corner stays white and the opaque middle does not.
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 96, 96);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 96, 96};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  picture.Draw(dc, all);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(dc, 20, 48), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Picture, AMissingResourceRaises) {
  EXPECT_THROW(TPicture::FromResource(GetModuleHandleW(nullptr), L"NO_SUCH_PICTURE"), EResNotFound);
  EXPECT_THROW(TPicture::FromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(7001)), Exception);  // not a picture
}
