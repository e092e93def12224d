#pragma once
// A picture decoded by GDI+ from an embedded PNG (alpha kept), drawn scaled
// into a rectangle with its transparency over what is already there.
#include <windows.h>

#include <memory>

class TPicture {
public:
  // Raises EResNotFound when the module lacks the RT_RCDATA resource, and
  // Exception when it does not begin as a PNG picture does. The size comes
  // from the PNG header; GDI+ starts and decodes at the first Draw, so a
  // window shows without waiting for them.
  static TPicture FromResource(HMODULE instance, const wchar_t* name);
  TPicture(TPicture&&) noexcept;
  TPicture& operator=(TPicture&&) noexcept;
  ~TPicture();

  int Width() const;
  int Height() const;
  // Raises Exception at the first draw when GDI+ cannot decode the picture;
  // such a picture draws nothing from then on.
  void Draw(HDC dc, const RECT& target) const;

private:
  struct TImage;
  explicit TPicture(std::unique_ptr<TImage> image);
  std::unique_ptr<TImage> image_;
};
