// The installer's entry and run sequence.
#include <windows.h>

#include "installer/Global.h"
#include "localization/Localization.h"
#include "platform/win32/Application.h"
#include "platform/win32/WideString.h"
#include "platform/win32/Win32Locale.h"
#include "version/VersionInfo.h"

namespace {
const wchar_t kTitlePrefix[] = L"Unzip Orvel Configurator ";
constexpr int kLangStoreResource = 4000;

// Loads the embedded store, allows every language it holds and picks the one
// that suits the user's locale best.
void SetUpLangStore() {
  LangStore = new TLangStore(Win32LocaleQueries());
  LangStore->LoadFromRes(kLangStoreResource);
  LangStore->AllowedLCIDs.clear();
  LangStore->AddAllToAllowedLanguages();
  LangStore->GenerateLangList();
  uint32_t lcid = LangStore->AutoChooseLanguageByGroup();
  if (lcid == 0) lcid = LangStore->AutoChooseLanguage();
  LangStore->CurrentLCID = lcid;
}

void RunSequence() {
  Application.Initialize();
  TVersion version;
  StrToVersion(Narrow(GetVersionInfoValue(L"", L"FileVersion")), version);
  AppVersion = version;
  SetUpLangStore();
  Application.SetTitle(kTitlePrefix + Widen(VersionToStr(AppVersion)));
  ShowMessageBox(Application.Title(), MB_OK | MB_ICONINFORMATION);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  RunSequence();
  ExitProcess(0);
}
