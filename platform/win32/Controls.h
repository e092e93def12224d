#pragma once
// The child controls of a form: each is placed by its bounds at 96 DPI and
// follows the form's DPI.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/Forms.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Picture.h"

class TControl {
public:
  TControl(TForm& owner, const RECT& bounds96);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  HWND Handle() const { return handle_.get(); }
  const RECT& Bounds96() const { return bounds96_; }

  // Window plumbing (WindowClass.h), for controls of a class of our own.
  void AttachHandle(HWND window) { handle_.reset(window); }
  void DetachHandle() { handle_.release(); }

protected:
  friend class TForm;
  // Creates the control's window of a system class, placed at the form's DPI.
  void CreateHandle(const wchar_t* windowClass, DWORD style, void* param = nullptr);
  // Re-places the window; controls with a font make it anew.
  virtual void ApplyDpi();

  TForm& owner_;
  RECT bounds96_;
  TWindow handle_;
};

// Static text, word-wrapped, in the form's font with a character set of its own.
class TLabel : public TControl {
public:
  TLabel(TForm& owner, const RECT& bounds96);

  void SetCaption(const std::wstring& caption);
  std::wstring Caption() const;
  void SetCharset(uint8_t charset);
  uint8_t Charset() const { return charset_; }

private:
  void ApplyDpi() override;
  void ApplyFont();

  uint8_t charset_ = DEFAULT_CHARSET;
  TGdiObject font_;
};

// A continuous (smooth) bar.
class TProgressBar : public TControl {
public:
  TProgressBar(TForm& owner, const RECT& bounds96);

  void SetRange(int min, int max);
  int Max() const;
  void SetPosition(int position);
  int Position() const;
};

// A picture centred in the control, scaled with the DPI, its transparent
// parts showing the form's background.
class TImage : public TControl {
public:
  TImage(TForm& owner, const RECT& bounds96);

  // Takes the picture and sizes the control to its width.
  void SetPicture(TPicture picture);

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
  void Paint();

  std::optional<TPicture> picture_;
};
