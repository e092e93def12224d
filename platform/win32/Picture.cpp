#include "Picture.h"

#include <shlwapi.h>
// GDI+'s headers expect min and max, which NOMINMAX keeps out of windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <span>

#include "platform/Exceptions.h"
#include "platform/PngHeader.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ResourceStream.h"

namespace {
const char kCannotDecode[] = "The picture cannot be decoded";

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
  TImage(std::span<const std::byte> png, TPngSize size) : png(png), size(size) {}
  ~TImage() {
    if (bitmap) Gdiplus::DllExports::GdipDisposeImage(bitmap);
  }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // Decodes on the first call only; raises if that fails.
  Gdiplus::GpBitmap* Bitmap() {
    if (tried) return bitmap;
    tried = true;
    StartGdiplus();
    // The stream holds its own copy; the bitmap reads from it as long as it lives.
    const TUnknown stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()), static_cast<UINT>(png.size())));
    if (!stream ||
        Gdiplus::DllExports::GdipCreateBitmapFromStream(static_cast<IStream*>(stream.get()), &bitmap) != Gdiplus::Ok) {
      bitmap = nullptr;
      throw Exception(kCannotDecode);
    }
    return bitmap;
  }

  std::span<const std::byte> png;  // the module's mapped resource, valid while it is loaded
  TPngSize size;
  bool tried = false;
  Gdiplus::GpBitmap* bitmap = nullptr;
};

TPicture TPicture::FromResource(HMODULE instance, const wchar_t* name) {
  TResourceStream resource(instance, name, RT_RCDATA);
  const auto png = resource.Read(resource.Size());
  const auto size = PngSize({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
  if (!size) throw Exception(kCannotDecode);
  return TPicture(std::make_shared<TImage>(png, *size));
}

int TPicture::Width() const { return image_->size.Width; }

int TPicture::Height() const { return image_->size.Height; }

void TPicture::Draw(HDC dc, const RECT& target) const {
  Gdiplus::GpBitmap* bitmap = image_->Bitmap();
  Gdiplus::GpGraphics* graphics = nullptr;
  if (!bitmap || Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
  Gdiplus::DllExports::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  Gdiplus::DllExports::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  Gdiplus::DllExports::GdipDrawImageRectI(graphics, bitmap, target.left, target.top, target.right - target.left,
                                          target.bottom - target.top);
  Gdiplus::DllExports::GdipDeleteGraphics(graphics);
}
