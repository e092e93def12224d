// What the store keeps beside the running executable: the language file and
// the language choice in an INI file of the executable's name.
#include <string>

#include "localization/LangStore.h"
#include "platform/TextUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/IniFile.h"

namespace {
const wchar_t kSection[] = L"Main";
const wchar_t kLanguageKey[] = L"Language";

TIniFile IniBesideExecutable(const wchar_t* extension) {
  return TIniFile(ChangeFileExt(ExecutableFileName(), extension));
}

void WriteLanguage(const TIniFile& ini, uint32_t lcid) {
  ini.WriteString(kSection, kLanguageKey, Widen(std::to_string(lcid)));
}
}  // namespace

bool TLangStore::Load() { return LoadLangFileIn(Narrow(ExtractFilePath(ExecutableFileName()))); }

void TLangStore::ReadLCIDFromINI() {
  const TIniFile ini = IniBesideExecutable(L".ini");
  CurrentLCID = LCIDFromINIValue(Narrow(ini.ReadString(kSection, kLanguageKey, L"zzz")));
  WriteLanguage(ini, CurrentLCID);
}

bool TLangStore::ChangeLang(uint32_t newLCID) {
  WriteLanguage(IniBesideExecutable(L".INI"), newLCID);
  return true;
}
