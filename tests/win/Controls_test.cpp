#include "platform/win32/Controls.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "fixtures/FixtureResources.h"
#include "platform/win32/Application.h"

// The picture is decoration: one whose data does not decode is dropped at the
// first paint, which shows no box and raises nothing, and so is every later one.
TEST(Image, APictureThatCannotBeDrawnIsDroppedWithoutABox) {
  Application.Initialize();
  Application.SetTitle(L"Image test");
  TForm form({120, 120, L"Tahoma", -11});
  TImage image(form, {10, 3, 10 + 96, 120 - 3});
  image.SetPicture(TPicture::FromResource(GetModuleHandleW(nullptr), kBrokenPictureResource));
  TBoxWatcher boxes(Application.Title());
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  for (int paint = 0; paint < 2; ++paint) {
    InvalidateRect(image.Handle(), nullptr, TRUE);
    UpdateWindow(image.Handle());
  }
  EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{});
  EXPECT_NO_THROW(image.WndProc(WM_PAINT, 0, 0));
}
