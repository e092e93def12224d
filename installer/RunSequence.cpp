#include "RunSequence.h"

#include <windows.h>

#include "extraction/Unit1.h"
#include "installer/Global.h"
#include "installer/Messages.h"
#include "installer/ProgramNames.h"
#include "installer/RunMode.h"
#include "installer/RunningPrograms.h"
#include "installer/TargetQueries.h"
#include "localization/LangStore.h"
#include "platform/win32/Application.h"
#include "platform/TextUtils.h"
#include "platform/win32/StartProgram.h"
#include "platform/win32/Win32Locale.h"
#include "resources/ResourceIds.h"
#include "version/VersionInfo.h"

namespace {
const wchar_t kTitlePrefix[] = L"Unzip Orvel Configurator ";
// Every run that gets past the question lingers this long before it ends, in
// every mode and after a failure too: the configurator launched just before
// is up before its installer is gone, and a script that waits for the
// installer has always waited this long. Callers may rely on it: not shortened.
constexpr DWORD kPauseBeforeExitMs = 5000;
const std::string_view kProgramsToEnd[] = {ConfiguratorExe, MoveFilesExe};

void ReadOwnVersion() {
  TVersion version;  // 0.0.0.0 unless the resource says otherwise
  StrToVersion(Narrow(GetVersionInfoValue(L"", L"FileVersion")), version);
  AppVersion = version;
}

void SetUpLanguage() {
  LangStore = new TLangStore(Win32LocaleQueries());
  LangStore->LoadFromRes(kLangStoreResource);
  LangStore->AllowedLCIDs.clear();
  LangStore->AddAllToAllowedLanguages();
  LangStore->GenerateLangList();
  LangStore->CurrentLCID = LangStore->AutoChooseLanguageByGroup();
  if (LangStore->CurrentLCID == 0) LangStore->CurrentLCID = LangStore->AutoChooseLanguage();
}

void ConfirmOrEnd(const TTarget& target) {
  // The folder as text in the question; the folder itself stays as it is.
  const std::string question = ConfirmationText(LangStore->Text(TextIdConfirmIntro, 0), target.DeviceLabel,
                                                Narrow(target.Folder), LangStore->Text(TextIdConfirmQuestion, 0));
  // Only Yes is consent: Escape (which Wine answers with neither button) and a
  // box that could not be shown end the run as No does.
  if (ShowMessageBox(Widen(question), MB_YESNO | MB_ICONQUESTION) != IDYES) ExitProcess(0);
}

void EndRunningPrograms() {
  const TProcessSnapshot running;
  for (const std::string_view name : kProgramsToEnd) {
    if (const auto id = FindProcessByExeName(Widen(name), running)) EndProcess(*id);
  }
}

void ReportAndLaunch(TRunMode mode, const std::wstring& target) {
  if (mode == TRunMode::Silent) return;
  const int32_t error = CopyError.load(std::memory_order_acquire);
  if (error != CopyErrorNone) {
    ShowMessageBox(Widen(FailureReport(LangStore->Text(TextIdInstallFailed, 0), error)), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (mode == TRunMode::Interactive)
    ShowMessageBox(Widen(LangStore->Text(TextIdInstallDone, 0)), MB_OK | MB_ICONINFORMATION);
  const std::wstring configurator = target + Widen(ConfiguratorExe);
  // Started in its own folder, so it does not inherit ours (often Downloads) as
  // its current folder and look for libraries there.
  StartProgram(configurator, target);
}
}  // namespace

void RunSequence(const TRunRequest& request) {
  Application.Initialize();
  Form1 = new TForm1();
  ReadOwnVersion();
  SetUpLanguage();
  Application.SetTitle(kTitlePrefix + Widen(VersionToStr(AppVersion)));

  const TTarget chosen = ChooseTargetHere(request);
  if (request.Mode == TRunMode::Interactive) ConfirmOrEnd(chosen);
  EndRunningPrograms();

  Form1->UnzipPath = chosen.Folder;
  Form1->ShowModal();
  ReportAndLaunch(request.Mode, chosen.Folder);

  Sleep(kPauseBeforeExitMs);
  // The outcome code is the exit code, so that a calling script (the only
  // reader of a silent run) learns of a failure: 0 after success.
  ExitProcess(static_cast<UINT>(CopyError.load(std::memory_order_acquire)));
}
