// What the store keeps beside the running program: the language file in its
// folder and the language choice in an INI file of the program's name.
#include <string>

#include "localization/LangStore.h"
#include "platform/TextUtils.h"

namespace {
constexpr std::string_view kSection = "Main";
constexpr std::string_view kLanguageKey = "Language";
}  // namespace

bool TLangStore::Load() { return LoadLangFileIn(ExtractFilePath(Files().ProgramFileName())); }

void TLangStore::ReadLCIDFromINI() {
  const std::string ini = ChangeFileExt(Files().ProgramFileName(), ".ini");
  CurrentLCID = LCIDFromINIValue(Files().ReadIniString(ini, kSection, kLanguageKey, "zzz"));
  Files().WriteIniString(ini, kSection, kLanguageKey, std::to_string(CurrentLCID));
}

bool TLangStore::ChangeLang(uint32_t newLCID) {
  Files().WriteIniString(ChangeFileExt(Files().ProgramFileName(), ".INI"), kSection, kLanguageKey,
                         std::to_string(newLCID));
  return true;
}
