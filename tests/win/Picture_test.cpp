#include "platform/win32/Picture.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "fixtures/FixtureResources.h"
#include "resources/ResourceIds.h"

namespace {
// A 96 x 96 bitmap filled white, selected into a memory DC.
class TWhiteCanvas {
public:
  TWhiteCanvas() {
    const HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 96, 96);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    FillRect(dc_, &kAll, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~TWhiteCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  static constexpr RECT kAll{0, 0, 96, 96};

private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};
}  // namespace

TEST(Picture, DecodesTheWindowPictureWithItsAlpha) {
  const TPicture picture = TPicture::FromResource(GetModuleHandleW(nullptr), kPictureResource);
  EXPECT_EQ(picture.Width(), 96);
  EXPECT_EQ(picture.Height(), 96);

  // Drawn over white, a transparent corner stays white and the opaque middle does not.
  const TWhiteCanvas canvas;
  picture.Draw(canvas.Dc(), TWhiteCanvas::kAll);
  EXPECT_EQ(GetPixel(canvas.Dc(), 0, 0), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(canvas.Dc(), 20, 48), RGB(255, 255, 255));
}

// The size comes from the header; the data is decoded when first drawn.
TEST(Picture, DataThatDoesNotDecodeRaisesAtTheFirstDrawOnly) {
  const TPicture picture = TPicture::FromResource(GetModuleHandleW(nullptr), kBrokenPictureResource);
  EXPECT_EQ(picture.Width(), 96);
  const TWhiteCanvas canvas;
  EXPECT_THROW(picture.Draw(canvas.Dc(), TWhiteCanvas::kAll), Exception);
  EXPECT_NO_THROW(picture.Draw(canvas.Dc(), TWhiteCanvas::kAll));
  EXPECT_EQ(GetPixel(canvas.Dc(), 48, 48), RGB(255, 255, 255));  // nothing drawn
}

TEST(Picture, AMissingResourceRaises) {
  EXPECT_THROW(TPicture::FromResource(GetModuleHandleW(nullptr), L"NO_SUCH_PICTURE"), EResNotFound);
  EXPECT_THROW(TPicture::FromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kResource131072)), Exception);  // not a picture
}
