/*
 * Draws an embedded PNG through GDI+, doing the costly work late. Loading only finds the resource
 * and takes the size from its header; the first Draw starts GDI+ and decodes, and later draws
 * reuse the bitmap. The PNG bytes are not copied at loading, so the module must stay loaded until
 * then.
 */
#include "Picture.h"

#include <span>

#include "platform/Exceptions.h"
#include "platform/PngHeader.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ResourceStream.h"
#include "platform/win32/SystemFunctions.h"

namespace {
const char kCannotDecode[] = "The picture cannot be decoded";

// Started once, on first use; raises when that fails.
const TGdiplusFunctions& StartedGdiplus() {
  // The static keeps the outcome, so a failed start is not tried again and later calls raise as
  // well.
  static const bool started = [] {
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    return GdiplusFunctions().GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  if (!started) throw Exception("GDI+ cannot be started");
  return GdiplusFunctions();
}
}  // namespace

struct TPicture::TImage {
  TImage(std::span<const std::byte> png, TPngSize size) : png(png), size(size) {}
  ~TImage() {
    // A bitmap exists only after GDI+ has started, so this call cannot raise inside the
    // destructor.
    if (bitmap) StartedGdiplus().GdipDisposeImage(bitmap);
  }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // Decodes on the first call only; raises if that fails.
  Gdiplus::GpBitmap* Bitmap() {
    if (tried) return bitmap;
    // Set before anything can raise, so a failure is remembered: the first call raises, later ones
    // return null.
    tried = true;
    const TGdiplusFunctions& gdiplus = StartedGdiplus();
    // The stream holds its own copy; the bitmap reads from it as long as it lives.
    const TUnknown stream(ShlwapiFunctions().SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()),
                                                               static_cast<UINT>(png.size())));
    if (!stream || gdiplus.GdipCreateBitmapFromStream(static_cast<IStream*>(stream.get()), &bitmap) != Gdiplus::Ok) {
      // Null keeps the destructor from disposing of a bitmap that was never made.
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
  return TPicture(std::make_unique<TImage>(png, *size));
}

// These members are defined here because unique_ptr needs the complete TImage to delete it. A
// picture that was moved from holds no image and must not be measured or drawn.
TPicture::TPicture(std::unique_ptr<TImage> image) : image_(std::move(image)) {}
TPicture::TPicture(TPicture&&) noexcept = default;
TPicture& TPicture::operator=(TPicture&&) noexcept = default;
TPicture::~TPicture() = default;

int TPicture::Width() const { return image_->size.Width; }

int TPicture::Height() const { return image_->size.Height; }

void TPicture::Draw(HDC dc, const RECT& target) const {
  Gdiplus::GpBitmap* bitmap = image_->Bitmap();
  // Null here means that an earlier draw already raised the decoding error.
  if (!bitmap) return;
  const TGdiplusFunctions& gdiplus = StartedGdiplus();
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gdiplus.GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
  gdiplus.GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  // Shifts sampling by half a pixel, so the scaled picture's edges line up with the target
  // rectangle.
  gdiplus.GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  gdiplus.GdipDrawImageRectI(graphics, bitmap, target.left, target.top, target.right - target.left,
                             target.bottom - target.top);
  gdiplus.GdipDeleteGraphics(graphics);
}
