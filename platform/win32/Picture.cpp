#include "Picture.h"

#include <shlwapi.h>
// GDI+'s headers expect min and max, which NOMINMAX keeps out of windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "platform/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ResourceStream.h"

namespace {
// GDI+ is started once, on first use, and kept until the process ends.
void StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  if (!started) throw Exception("GDI+ cannot be started");
}
}  // namespace

struct TPicture::TImage {
  explicit TImage(Gdiplus::GpBitmap* bitmap) : bitmap(bitmap) {}
  ~TImage() { Gdiplus::DllExports::GdipDisposeImage(bitmap); }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;
  Gdiplus::GpBitmap* bitmap;
};

TPicture TPicture::FromResource(HMODULE instance, const wchar_t* name) {
  StartGdiplus();
  TResourceStream resource(instance, name, RT_RCDATA);
  const auto bytes = resource.Read(resource.Size());
  // The stream holds its own copy; the bitmap reads from it as long as it lives.
  const TUnknown stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (!stream || Gdiplus::DllExports::GdipCreateBitmapFromStream(static_cast<IStream*>(stream.get()), &bitmap) !=
                     Gdiplus::Ok)
    throw Exception("The picture cannot be decoded");
  return TPicture(std::make_shared<TImage>(bitmap));
}

int TPicture::Width() const {
  UINT width = 0;
  Gdiplus::DllExports::GdipGetImageWidth(image_->bitmap, &width);
  return static_cast<int>(width);
}

int TPicture::Height() const {
  UINT height = 0;
  Gdiplus::DllExports::GdipGetImageHeight(image_->bitmap, &height);
  return static_cast<int>(height);
}

void TPicture::Draw(HDC dc, const RECT& target) const {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
  Gdiplus::DllExports::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  Gdiplus::DllExports::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  Gdiplus::DllExports::GdipDrawImageRectI(graphics, image_->bitmap, target.left, target.top,
                                          target.right - target.left, target.bottom - target.top);
  Gdiplus::DllExports::GdipDeleteGraphics(graphics);
}
