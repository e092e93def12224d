// What the store keeps with the running program, over services answered from
// a table: the resource, the language file in the program's folder and the
// language choice in the INI file of its name.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "tests/unit/FakeLangStoreServices.h"
#include "tests/unit/LangTestImage.h"

namespace {
const TLocaleTable kLocale(0x0809, TestLocaleRows());
// The folder has a dot and a UTF-8 letter in its name, so the extension must be cut at the last
// dot: patch.exe becomes patch.ini and .v2 stays.
const std::string kProgram = "C:\\J\xC4\x99z.v2\\patch.exe";
const std::string kIni = "C:\\J\xC4\x99z.v2\\patch.ini";

TFakeLangStoreServices ProgramServices() {
  TFakeLangStoreServices services;
  services.Program = kProgram;
  return services;
}

TEST(LangBesideProgram, ResourceLoadsAndAMissingOneLeavesTheStoreUnchanged) {
  auto services = ProgramServices();
  services.Resources[4000] = SampleImage().Enciphered();
  TLangStore store(kLocale);
  EXPECT_TRUE(store.LoadFromRes(4000, services));
  EXPECT_EQ(store.Items, SampleItems());
  EXPECT_TRUE(store.LNGFileName.empty());
  const TInfoHeader head = store.Head;
  try {
    // The fake has no entry 4001 and throws, so the head and items of the first load must survive.
    store.LoadFromRes(4001, services);
    FAIL();
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource 4001 not found");
  }
  EXPECT_EQ(store.Head, head);
  EXPECT_EQ(store.Items, SampleItems());
}

TEST(LangBesideProgram, LoadLooksInTheProgramsFolderOnly) {
  auto services = ProgramServices();
  TLangStore store(kLocale);
  EXPECT_FALSE(store.Load(services));
  EXPECT_EQ(services.Asked.front(), "C:\\J\xC4\x99z.v2\\Lang_data.lng2");
  // With no file present the search goes through the whole candidate list, asking once for each
  // name.
  EXPECT_EQ(services.Asked.size(), kLangFileCandidates.size());

  // The first name tried ends in .lng2, so this one is reached after at least one miss.
  services.Files["C:\\J\xC4\x99z.v2\\lang\\Lang_data.lng"] = SampleImage().Enciphered();
  EXPECT_TRUE(store.Load(services));
  EXPECT_EQ(store.LNGFileName, "C:\\J\xC4\x99z.v2\\lang\\Lang_data.lng");
  EXPECT_EQ(store.Items, SampleItems());
}

TEST(LangBesideProgram, ReadLCIDFromINIChoosesAndWritesTheChoiceBack) {
  // The thread locale is 1045. A missing value and the unreadable "Polish" both lead to it, while
  // 9999 is a readable number that is not allowed and gives the fallback.
  const struct {
    const char* Stored;  // nullptr: no value
    uint32_t Chosen;
  } cases[] = {{nullptr, 1045}, {"1031", 1031}, {"9999", FallbackLCID}, {"Polish", 1045}};
  const TLocaleTable polish(1045, TestLocaleRows());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored ? c.Stored : "(none)");
    auto services = ProgramServices();
    if (c.Stored) services.Ini[{kIni, "Main", "Language"}] = c.Stored;
    TLangStore store(polish);
    store.AllowedLCIDs = {0x0809, 1045, 1031};
    store.ReadLCIDFromINI(services);
    EXPECT_EQ(store.CurrentLCID, c.Chosen);
    // Comparing the whole map also catches a write to a wrong file, section or key. In the first
    // row the entry did not exist before, so it has to be created.
    EXPECT_EQ(services.Ini, (decltype(services.Ini){{{kIni, "Main", "Language"}, std::to_string(c.Chosen)}}));
  }
}

TEST(LangBesideProgram, AnIniThatCannotBeWrittenRaisesWithTheChoiceMade) {
  auto services = ProgramServices();
  // Both spellings are needed: ReadLCIDFromINI writes to patch.ini, ChangeLang to patch.INI, and
  // the fake tells them apart.
  services.UnwritableIni = {kIni, "C:\\J\xC4\x99z.v2\\patch.INI"};
  services.Ini[{kIni, "Main", "Language"}] = "1045";
  TLangStore store(kLocale);
  store.AllowedLCIDs = {1045};
  try {
    store.ReadLCIDFromINI(services);
    FAIL();
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + kIni);
  }
  // The choice is stored before the write is tried, so it holds although the call threw.
  EXPECT_EQ(store.CurrentLCID, 1045u);
  EXPECT_THROW(store.ChangeLang(1031, services), EIniFileException);
}

TEST(LangBesideProgram, ChangeLangWritesTheUpperCaseNameAndKeepsTheCurrentLanguage) {
  auto services = ProgramServices();
  // AllowedLCIDs stays empty, so a ChangeLang that consulted the list would refuse 70000.
  TLangStore store(kLocale);
  store.CurrentLCID = 1045;
  EXPECT_TRUE(store.ChangeLang(70000, services));  // not checked
  EXPECT_EQ(store.CurrentLCID, 1045u);
  EXPECT_EQ(services.Ini,
            (decltype(services.Ini){{{"C:\\J\xC4\x99z.v2\\patch.INI", "Main", "Language"}, "70000"}}));
}

// A host program carries no resources and keeps no settings.
TEST(LangBesideProgram, TheHostHasNoResourceAndCannotKeepAChoice) {
  TLangStore store(kLocale);
  EXPECT_THROW(store.LoadFromRes(4000), EResNotFound);
  EXPECT_TRUE(store.Items.empty());
  EXPECT_THROW(store.ReadLCIDFromINI(), EIniFileException);
}
}  // namespace
