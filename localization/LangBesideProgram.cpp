// What the store keeps beside the running program: the language file in its
// folder and the language choice in an INI file of the program's name.
#include <string>

#include "localization/LangStore.h"
#include "platform/TextUtils.h"

namespace {
constexpr std::string_view kSection = "Main";
constexpr std::string_view kLanguageKey = "Language";
}  // namespace

bool TLangStore::Load(const ILangStoreFiles& files) {
  return LoadLangFileIn(ExtractFilePath(files.ProgramFileName()), files);
}

void TLangStore::ReadLCIDFromINI(const ILangStoreFiles& files) {
  const std::string ini = ChangeFileExt(files.ProgramFileName(), ".ini");
  CurrentLCID = LCIDFromINIValue(files.ReadIniString(ini, kSection, kLanguageKey, "zzz"));
  files.WriteIniString(ini, kSection, kLanguageKey, std::to_string(CurrentLCID));
}

bool TLangStore::ChangeLang(uint32_t newLCID, const ILangStoreFiles& files) {
  files.WriteIniString(ChangeFileExt(files.ProgramFileName(), ".INI"), kSection, kLanguageKey,
                       std::to_string(newLCID));
  return true;
}
