#include "Controls.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/TextUtils.h"
#include "platform/win32/WindowClass.h"

TControl::TControl(TForm& owner, const RECT& bounds96) : owner_(owner), bounds96_(bounds96) {
  owner_.controls_.push_back(this);
}

TControl::~TControl() { std::erase(owner_.controls_, this); }

void TControl::CreateHandle(const wchar_t* windowClass, DWORD style, void* param) {
  const HWND window = CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                      owner_.Handle(), nullptr, GetModuleHandleW(nullptr), param);
  if (!window) throw Exception("The control cannot be created");
  handle_.reset(window);  // a class of our own may have linked it already
  TControl::ApplyDpi();
}

void TControl::ApplyDpi() {
  const RECT& b = bounds96_;
  SetWindowPos(Handle(), nullptr, owner_.Scale(b.left), owner_.Scale(b.top), owner_.Scale(b.right - b.left),
               owner_.Scale(b.bottom - b.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

TTextControl::TTextControl(TForm& owner, const RECT& bounds96, const wchar_t* windowClass, DWORD style)
    : TControl(owner, bounds96) {
  CreateHandle(windowClass, style);
  ApplyFont();
}

void TTextControl::SetShownText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

std::wstring TTextControl::ShownText() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void TTextControl::SetCharset(uint8_t charset) {
  charset_ = charset;
  ApplyFont();
}

void TTextControl::ApplyDpi() {
  TControl::ApplyDpi();
  ApplyFont();
}

void TTextControl::ApplyFont() {
  LOGFONTW font{};
  font.lfHeight = owner_.Scale(owner_.Layout().FontHeight);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = charset_;
  font.lfQuality = DEFAULT_QUALITY;
  wcsncpy(font.lfFaceName, owner_.Layout().FontName, LF_FACESIZE - 1);
  TGdiObject made(CreateFontIndirectW(&font));
  if (!made) return;  // the control keeps the font it has
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
  font_ = std::move(made);  // the old font is released once the control no longer uses it
}

// SS_LEFT wraps at word boundaries.
TLabel::TLabel(TForm& owner, const RECT& bounds96) : TTextControl(owner, bounds96, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

bool TLabel::Publishes(TPublished property) const {
  return property == TPublished::Caption || TTextControl::Publishes(property);
}

void TLabel::SetString(TPublished, const std::string& value) { SetCaption(Widen(value)); }

TEdit::TEdit(TForm& owner, const RECT& bounds96)
    : TTextControl(owner, bounds96, L"EDIT", WS_BORDER | ES_AUTOHSCROLL) {}

bool TEdit::Publishes(TPublished property) const {
  return property == TPublished::Text || TTextControl::Publishes(property);
}

void TEdit::SetString(TPublished, const std::string& value) { SetText(Widen(value)); }

TProgressBar::TProgressBar(TForm& owner, const RECT& bounds96) : TControl(owner, bounds96) {
  CreateHandle(PROGRESS_CLASSW, PBS_SMOOTH);
}

void TProgressBar::SetRange(int min, int max) { SendMessageW(Handle(), PBM_SETRANGE32, min, max); }

int TProgressBar::Max() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETRANGE, FALSE, 0)); }

void TProgressBar::SetPosition(int position) { SendMessageW(Handle(), PBM_SETPOS, position, 0); }

void TProgressBar::SetPositionWithoutPaint(int position) {
  // The bar paints itself at once when its position changes (under Wine a
  // round to the Wine server and the X server); with redrawing off it only
  // takes the position, and the whole bar waits for the next paint.
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), PBM_SETPOS, position, 0);
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);  // the bar is always visible: this only restores it
  InvalidateRect(Handle(), nullptr, FALSE);
}

int TProgressBar::Position() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }

TImage::TImage(TForm& owner, const RECT& bounds96) : TControl(owner, bounds96) {
  const wchar_t* windowClass = LinkedWindowClass<TImage>(L"TImage");
  if (!windowClass) throw Exception("The control cannot be created");
  CreateHandle(windowClass, 0, this);
}

void TImage::SetPicture(TPicture picture) {
  bounds96_.right = bounds96_.left + picture.Width();
  picture_ = std::move(picture);
  ApplyDpi();
  InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TImage::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(Handle(), message, wParam, lParam);
  Paint();
  return 0;
}

namespace {
// BeginPaint and EndPaint as a pair, so a drawing that raises still ends its paint.
class TPaint {
public:
  explicit TPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~TPaint() { EndPaint(window_, &paint_); }
  TPaint(const TPaint&) = delete;
  TPaint& operator=(const TPaint&) = delete;
  HDC Dc() const { return dc_; }

private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};
}  // namespace

void TImage::Paint() {
  const TPaint paint(Handle());
  if (!picture_) return;
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = owner_.Scale(picture_->Width()), height = owner_.Scale(picture_->Height());
  const int left = (client.right - width) / 2, top = (client.bottom - height) / 2;
  // The picture is decoration: one that cannot be drawn (its data does not
  // decode, GDI+ cannot start) is dropped and the window goes on without it.
  // Nothing may escape a paint, whose error box would hold up an unattended run.
  try {
    picture_->Draw(paint.Dc(), RECT{left, top, left + width, top + height});  // decodes on the first paint
  } catch (...) {
    picture_.reset();
  }
}
