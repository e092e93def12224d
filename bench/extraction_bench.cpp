// extraction_bench.exe TARGET [hidden]: the progress window shown (or, with
// hidden, made but never shown, so that nothing is painted), the worker writing
// the program's embedded payload into TARGET; prints the time from the
// worker's start to its end, right after its final 100, in milliseconds, the payload size, and the
// time the digest alone takes over the whole payload afterwards (the pages
// already read in: what hashing the chunks as they are written adds to the run).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string_view>

#include "extraction/CopyFiles.h"
#include "extraction/Unit1.h"
#include "installer/Global.h"
#include "installer/PayloadDigest.h"
#include "localization/Localization.h"
#include "platform/win32/Application.h"
#include "platform/win32/ResourceStream.h"
#include "platform/win32/Win32Locale.h"

namespace {
double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

double DigestMilliseconds(const TPayload& payload) {
  const auto start = std::chrono::steady_clock::now();
  for (const TPayloadFile& entry : payload.Files) {
    TResourceStream resource(payload.Module, entry.ResID, RT_RCDATA);
    if (PayloadDigest(resource.Read(resource.Size())) != entry.Digest) return -1;
  }
  return Milliseconds(std::chrono::steady_clock::now() - start);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool hidden = argc == 3 && std::wstring_view(argv[2]) == L"hidden";
  if (argc != 2 && !hidden) return 1;
  Application.Initialize();
  Application.SetTitle(L"extraction bench");
  LangStore = new TLangStore(Win32LocaleQueries());
  TForm1 form;
  if (!hidden) ShowWindow(form.Handle(), SW_SHOW);
  TCopyFiles worker(form, ProgramPayload());
  worker.UnzipPath = std::wstring(argv[1]) + L"\\";

  // As the window's first tick does before it starts the worker: drawn once,
  // then a second's wait, so that its first paint is not counted as copying.
  Application.ProcessMessages();
  Sleep(1000);
  // The UI thread then only takes what the worker queues (the bar and the
  // status), as the window does: it sleeps until a message comes or the
  // worker ends, right after its final 100. A wait that woke every
  // millisecond to look took CPU time from the worker on two cores.
  const auto start = std::chrono::steady_clock::now();
  worker.Resume();
  const HANDLE ended = worker.Handle();
  while (MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    Application.ProcessMessages();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  worker.WaitFor();
  std::printf("bytes %u ms %.1f error %d digest_ms %.1f\n", TotalPayloadSize, Milliseconds(elapsed), CopyError.load(),
              DigestMilliseconds(ProgramPayload()));
  return CopyError.load();
}
