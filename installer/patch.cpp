// The installer's entry and run sequence.
#include <windows.h>

#include "installer/Global.h"
#include "platform/win32/Application.h"
#include "platform/win32/WideString.h"
#include "version/VersionInfo.h"

namespace {
const wchar_t kTitlePrefix[] = L"Unzip Orvel Configurator ";

void RunSequence() {
  Application.Initialize();
  TVersion version;
  StrToVersion(Narrow(GetVersionInfoValue(L"", L"FileVersion")), version);
  AppVersion = version;
  Application.SetTitle(kTitlePrefix + Widen(VersionToStr(AppVersion)));
  ShowMessageBox(Application.Title(), MB_OK | MB_ICONINFORMATION);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RunSequence();
  ExitProcess(0);
}
