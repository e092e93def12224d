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
#include "platform/win32/LibraryLoading.h"
#include "platform/win32/ResourceStream.h"

namespace {
const char kCannotDecode[] = "The picture cannot be decoded";

// GDI+ (and the memory stream it decodes from) is loaded from the system
// folder when a picture is first drawn, not named in the import table: the
// window then shows without waiting for it and for the libraries it brings
// (OLE and automation). Kept until the process ends.
struct TGdiplusApi {
  template <typename Function>
  Function Get(const char* name) const {
    return LibraryFunction<Function>(Library.get(), name);
  }

  TModule Library = LoadSystemLibrary(L"gdiplus.dll");
  decltype(&Gdiplus::GdiplusStartup) Startup = Get<decltype(Startup)>("GdiplusStartup");
  decltype(&Gdiplus::DllExports::GdipCreateBitmapFromStream) CreateBitmapFromStream =
      Get<decltype(CreateBitmapFromStream)>("GdipCreateBitmapFromStream");
  decltype(&Gdiplus::DllExports::GdipDisposeImage) DisposeImage = Get<decltype(DisposeImage)>("GdipDisposeImage");
  decltype(&Gdiplus::DllExports::GdipCreateFromHDC) CreateFromHDC = Get<decltype(CreateFromHDC)>("GdipCreateFromHDC");
  decltype(&Gdiplus::DllExports::GdipSetInterpolationMode) SetInterpolationMode =
      Get<decltype(SetInterpolationMode)>("GdipSetInterpolationMode");
  decltype(&Gdiplus::DllExports::GdipSetPixelOffsetMode) SetPixelOffsetMode =
      Get<decltype(SetPixelOffsetMode)>("GdipSetPixelOffsetMode");
  decltype(&Gdiplus::DllExports::GdipDrawImageRectI) DrawImageRectI =
      Get<decltype(DrawImageRectI)>("GdipDrawImageRectI");
  decltype(&Gdiplus::DllExports::GdipDeleteGraphics) DeleteGraphics =
      Get<decltype(DeleteGraphics)>("GdipDeleteGraphics");
  decltype(&SHCreateMemStream) CreateMemStream =
      SystemFunction<decltype(CreateMemStream)>(L"shlwapi.dll", "SHCreateMemStream");

  bool Started() const {
    if (!Startup || !CreateBitmapFromStream || !DisposeImage || !CreateFromHDC || !SetInterpolationMode ||
        !SetPixelOffsetMode || !DrawImageRectI || !DeleteGraphics || !CreateMemStream)
      return false;
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    return Startup(&token, &input, nullptr) == Gdiplus::Ok;
  }
};

// Loaded and started once, on first use; raises when that fails.
const TGdiplusApi& GdiplusApi() {
  static const TGdiplusApi api;
  static const bool started = api.Started();
  if (!started) throw Exception("GDI+ cannot be started");
  return api;
}
}  // namespace

struct TPicture::TImage {
  TImage(std::span<const std::byte> png, TPngSize size) : png(png), size(size) {}
  ~TImage() {
    if (bitmap) GdiplusApi().DisposeImage(bitmap);
  }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // Decodes on the first call only; raises if that fails.
  Gdiplus::GpBitmap* Bitmap() {
    if (tried) return bitmap;
    tried = true;
    const TGdiplusApi& gdiplus = GdiplusApi();
    // The stream holds its own copy; the bitmap reads from it as long as it lives.
    const TUnknown stream(
        gdiplus.CreateMemStream(reinterpret_cast<const BYTE*>(png.data()), static_cast<UINT>(png.size())));
    if (!stream || gdiplus.CreateBitmapFromStream(static_cast<IStream*>(stream.get()), &bitmap) != Gdiplus::Ok) {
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

TPicture::TPicture(std::unique_ptr<TImage> image) : image_(std::move(image)) {}
TPicture::TPicture(TPicture&&) noexcept = default;
TPicture& TPicture::operator=(TPicture&&) noexcept = default;
TPicture::~TPicture() = default;

int TPicture::Width() const { return image_->size.Width; }

int TPicture::Height() const { return image_->size.Height; }

void TPicture::Draw(HDC dc, const RECT& target) const {
  Gdiplus::GpBitmap* bitmap = image_->Bitmap();
  if (!bitmap) return;
  const TGdiplusApi& gdiplus = GdiplusApi();
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gdiplus.CreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
  gdiplus.SetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
  gdiplus.SetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  gdiplus.DrawImageRectI(graphics, bitmap, target.left, target.top, target.right - target.left,
                         target.bottom - target.top);
  gdiplus.DeleteGraphics(graphics);
}
