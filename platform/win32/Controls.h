#pragma once
// The child controls of a form: each is placed by its bounds at 96 DPI and
// follows the form's DPI. Each is a component whose text the language store
// can set; a control publishes only the properties it says it does.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/win32/Forms.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Picture.h"

class TControl : public IComponent {
public:
  TControl(TForm& owner, const RECT& bounds96);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  HWND Handle() const { return handle_.get(); }
  const RECT& Bounds96() const { return bounds96_; }

  intptr_t Tag() const override { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }
  bool Publishes(TPublished) const override { return false; }
  void SetFontCharset(TPublished, uint8_t) override {}
  void SetString(TPublished, const std::string&) override {}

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

private:
  intptr_t tag_ = 0;
};

// A control showing its window text in the form's font with a character set
// of its own: it publishes a Font.
class TTextControl : public TControl {
public:
  void SetCharset(uint8_t charset);
  uint8_t Charset() const { return charset_; }

  bool Publishes(TPublished property) const override { return property == TPublished::Font; }
  void SetFontCharset(TPublished, uint8_t charset) override { SetCharset(charset); }

protected:
  TTextControl(TForm& owner, const RECT& bounds96, const wchar_t* windowClass, DWORD style);
  void SetShownText(const std::wstring& text);
  std::wstring ShownText() const;

private:
  void ApplyDpi() override;
  void ApplyFont();

  uint8_t charset_ = DEFAULT_CHARSET;
  TGdiObject font_;
};

// Static text, word-wrapped; publishes a Font and a Caption.
class TLabel : public TTextControl {
public:
  TLabel(TForm& owner, const RECT& bounds96);

  void SetCaption(const std::wstring& caption) { SetShownText(caption); }
  std::wstring Caption() const { return ShownText(); }

  bool Publishes(TPublished property) const override;
  void SetString(TPublished, const std::string& value) override;
};

// A one-line edit box; publishes a Font and a Text.
class TEdit : public TTextControl {
public:
  TEdit(TForm& owner, const RECT& bounds96);

  void SetText(const std::wstring& text) { SetShownText(text); }
  std::wstring Text() const { return ShownText(); }

  bool Publishes(TPublished property) const override;
  void SetString(TPublished, const std::string& value) override;
};

// A continuous (smooth) bar.
class TProgressBar : public TControl {
public:
  TProgressBar(TForm& owner, const RECT& bounds96);

  void SetRange(int min, int max);
  int Max() const;
  void SetPosition(int position);
  // Takes the position without painting it: for a position that a later one
  // replaces before anyone could see it. The next paint shows the bar whole.
  void SetPositionWithoutPaint(int position);
  int Position() const;
};

// A picture centred in the control, scaled with the DPI, its transparent
// parts showing the form's background. A picture that cannot be drawn is
// dropped at its first paint, and the control shows the background alone.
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
