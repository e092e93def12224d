#include "Unit1.h"

#include "installer/Global.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"
#include "platform/win32/Application.h"
#include "platform/TextUtils.h"
#include "resources/ResourceIds.h"

TForm1* Form1 = nullptr;

namespace {
const TFormLayout kLayout{473, 119, L"Tahoma", -11};
const wchar_t kCannotCreate[] = L"zzzNie można utworzyć pliku";
const wchar_t kParagraph[] = L"\r\n\r\n";
// The worker starts this long after the window's first tick, the UI thread
// sleeping meanwhile: the window is seen with its empty bar before anything
// is written. The program has always done so, and whoever times a run
// against it (the end-to-end walkthrough does) relies on it: not shortened.
constexpr DWORD kPauseBeforeWorkMs = 1000;

void ShowFailure(int32_t error, const std::wstring& file) {
  if (error == CopyErrorCannotDelete)
    ShowMessageBox(Widen(LangStore->Text(TextIdCannotDelete, 0)) + kParagraph + file, MB_OK | MB_ICONERROR);
  else if (error == CopyErrorCannotCreate)
    ShowMessageBox(kCannotCreate + (kParagraph + file), MB_OK | MB_ICONERROR);
}
}  // namespace

TForm1::TForm1(TPayload payload)
    : TForm(kLayout),
      ProgressBar1(*this, {119, 86, 119 + 338, 86 + 22}),
      Timer1(*this, 100),
      Label1(*this, {124, 15, 124 + 329, 15 + 61}),
      Timer2(*this, 500),
      Image1(*this, {10, 3, 10 + 96, 119 - 3}),  // aligned left: margins 10 and 3
      payload_(payload) {
  // The picture is decoration: a missing or damaged one leaves the window
  // without it, doing its work.
  try {
    Image1.SetPicture(TPicture::FromResource(GetModuleHandleW(nullptr), kPictureResource));
  } catch (const Exception&) {
  }
  OnShow = [this] { FormShow(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
}

TForm1::~TForm1() {
  if (worker_) worker_->WaitFor();
}

void TForm1::FormShow() {
  SetCaption(Application.Title());
  Label1.SetCharset(static_cast<uint8_t>(LangStore->Charset()));  // -1 becomes 255
  Label1.SetCaption(L"");
  Timer1.SetEnabled(true);
}

void TForm1::Timer1Timer() {
  if (!Showing()) return;
  Timer1.SetEnabled(false);
  CopyProgress.store(0);
  ProgressBar1.SetPosition(0);
  ProgressBar1.SetRange(0, 100);
  Application.ProcessMessages();
  Sleep(kPauseBeforeWorkMs);
  Timer2.SetEnabled(true);
  try {
    worker_ = std::make_unique<TCopyFiles>(*this, payload_);
    worker_->UnzipPath = UnzipPath;
    CopyError.store(CopyErrorNone);
    worker_->Resume();
  } catch (...) {
    // Without its worker (the system could not make the thread) the work ends
    // at once as a failure at the first file, so that Timer2 reports it and
    // closes the window.
    RecordCopyError(CopyErrorCannotCreate, PayloadPath(payload_, UnzipPath, 0));
    CopyProgress.store(100, std::memory_order_release);
  }
}

void TForm1::Timer2Timer() {
  if (CopyProgress.load(std::memory_order_acquire) != 100) return;
  Timer2.SetEnabled(false);
  Application.RunQueued();  // the worker's last status and bar positions
  if (!Application.Silent()) ShowFailure(CopyError.load(std::memory_order_acquire), CopyErrorFile);
  Close();
}

LRESULT TForm1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window closes when the work has ended, never at the user's request:
  // closed early, the caller would take a running extraction for finished.
  if (message == WM_CLOSE) return 0;
  return TForm::WndProc(message, wParam, lParam);
}
