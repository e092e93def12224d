#pragma once
// The language store: every user-visible text by text identifier and LCID,
// its records, and the language file beside a program. The store reaches the
// platform through its seams: locale questions (platform/LocaleInfo.h), and
// files, INI files and the program's resources (LangStoreServices.h).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LangDateTime.h"
#include "localization/LangItemIndex.h"
#include "localization/LangStoreServices.h"
#include "platform/Component.h"
#include "platform/LocaleInfo.h"
#include "version/Version.h"

class TByteReader;

// English (United Kingdom): the language of last resort.
constexpr uint32_t FallbackLCID = 2057;

// Font charset for an ANSI code page, or -1 when the table has none.
int CodePageToCharset(int CodePage);

// The text of an identifier the store does not hold: "%.10d" of it taken as
// a signed 32-bit number, so 7 gives "0000000007" and 4294967295 "-0000000001".
std::string MissingText(uint32_t TextID);

// The language file's names relative to a program's folder, in the order
// they are tried.
inline constexpr std::array<std::string_view, 4> kLangFileCandidates{
    "Lang_data.lng2", "lang\\Lang_data.lng2", "Lang_data.lng", "lang\\Lang_data.lng"};
// folder (with its trailing delimiter) followed by the first candidate that
// exists, or empty when none does.
std::string FindLangFile(std::string_view folder, const ILangStoreFiles& files);

struct TInfoHeader {
  uint32_t RandomSeed = 0;
  std::string ApplicationName;
  TVersion ApplicationVersion;
  TDateTime CreationTime = 0;
  uint32_t CreatedInLCID = 0;
  TVersion CreatedOnToolVer;
  TDateTime LastSavedTime = 0;
  uint32_t LastEditedInLCID = 0;
  TVersion LastEditedOnToolVer;
  TVersion DesignedForMinToolVer;
  TVersion DesignedForMaxToolVer;
  TDateTime MinEditDatePermission = 0;
  TDateTime MaxEditDatePermission = 0;
  uint8_t AllowUseInApp = 0;
  TVersion MinVerOfApp;
  TVersion MaxVerOfApp;
  uint32_t ItemsInAllowedLCIDList = 0;
  uint32_t ItemsDefsInStore = 0;
  uint32_t ItemsInStore = 0;
  std::array<uint8_t, 64> Reserved{};

  bool operator==(const TInfoHeader&) const = default;
};

struct TLangItemDefinitionRecord {
  uint32_t RandomSeed = 0;
  uint32_t ID = 0;
  TDateTime CreationTime = 0;
  uint8_t ReadOnly = 0;
  uint8_t Hidden = 0;
  std::string Mask;
  uint32_t ParentID = 0;
  uint32_t MaxLength = 0;
  uint32_t DescLCID = 0;
  uint32_t DescLangAnsiCP = 0;
  uint32_t DescIntComponentType = 0;
  std::string DescComponentType;
  std::string DescComment;
  uint32_t Reserved1 = 0;
  uint32_t Reserved2 = 0;

  bool operator==(const TLangItemDefinitionRecord&) const = default;
};

struct TLangItemRecord {
  uint32_t ItemID = 0;
  uint32_t ItemLCID = 0;
  uint32_t ItemAnsiCP = 0;
  std::string LocalText;  // UTF-8 bytes
  uint8_t ReadOnly = 0;
  uint8_t Hidden = 0;
  TDateTime LastEditTime = 0;
  uint32_t ClientLCID = 0;

  bool operator==(const TLangItemRecord&) const = default;
};

struct TLangListItem {
  std::string EnglishName;  // UTF-8
  uint32_t LangLCID = 0;

  bool operator==(const TLangListItem&) const = default;
};

class TLangStore {
public:
  // An empty store; the header defaults of InitNew are not applied. The
  // locale queries must outlive the store. The loaders and the language
  // choice reach files and resources through the services given to each
  // call, the system's unless the caller gives others: a program names only
  // the services it uses, and links only those (the installer: the resources).
  explicit TLangStore(const ILocaleQueries& locale);
  TLangStore(const TLangStore&) = delete;
  TLangStore& operator=(const TLangStore&) = delete;

  TVersion ToolVer;
  TInfoHeader Head;
  std::vector<uint32_t> AllowedLCIDs;
  std::vector<TLangItemDefinitionRecord> ItemsDef;
  std::vector<TLangItemRecord> Items;
  uint32_t CurrentLCID = 0;
  std::vector<TLangListItem> LangList;
  std::string LNGFileName;  // UTF-8

  // Header defaults of a new store; the lists are not touched.
  void InitNew();
  // Empties AllowedLCIDs, ItemsDef and Items.
  void FreeMemory();

  // The cipher: Length bytes in place with the running key Key; returns the
  // key after the last byte. A Length of 0 or less changes nothing.
  static uint16_t DecryptData(uint8_t* Data, int Length, uint16_t Key);
  static uint16_t EncryptData(uint8_t* Data, int Length, uint16_t Key);

  // Reads c bytes from f's position into p and deciphers them; returns the
  // key after them. Raises EReadError ("Stream read error") when fewer remain,
  // and then p is untouched.
  static uint16_t ReadEnc(TByteReader& f, void* p, uint32_t c, uint16_t Key);

  // Appends one enciphered store image. Nothing is cleared first; on
  // "Stream read error" everything read so far stays, the partly read
  // record last in its list.
  void LoadFromBytes(std::span<const uint8_t> image);
  // An existing file opened for reading with no sharing; LNGFileName is set
  // once it is open. Raises the file-open error with the store unchanged.
  bool LoadFromFile(const std::string& FileName, const ILangStoreFiles& files = SystemLangStoreFiles());
  // The program's own raw-data resource; raises "Resource %s not found"
  // with the store unchanged.
  bool LoadFromRes(int ResID, const IProgramResources& resources = SystemProgramResources());

  // Adds the content of a text-form language file; false only when the file
  // does not exist. A failing load keeps what it had added. When it raises,
  // *failedLine (if given) holds the 1-based number of the line being read,
  // or 0 when none was.
  bool LoadFromFile2(const std::string& FileName, int* failedLine = nullptr,
                     const ILangStoreFiles& files = SystemLangStoreFiles());
  // The text form from its bytes, reported like LoadFromFile2.
  void LoadTextForm(std::string_view bytes, int* failedLine = nullptr);
  // A language file in either form: LoadFromFile2 when IsTextLangFile says
  // it is in the text form (failedLine as LoadFromFile2 reports it), else
  // LoadFromFile.
  bool LoadLangFile(const std::string& FileName, int* failedLine = nullptr,
                    const ILangStoreFiles& files = SystemLangStoreFiles());
  // The first of kLangFileCandidates in folder (with its trailing delimiter)
  // through LoadLangFile; false when none exists, the store untouched.
  bool LoadLangFileIn(const std::string& folder, const ILangStoreFiles& files = SystemLangStoreFiles());
  // LoadLangFileIn the running executable's folder, whatever its length.
  bool Load(const ILangStoreFiles& files = SystemLangStoreFiles());
  // CurrentLCID from the value "Language" of section "Main" in the INI file
  // beside the executable (its name with ".ini"), as LCIDFromINIValue reads
  // it, then written back in decimal. When the write fails the INI error
  // naming the file is raised, CurrentLCID already set.
  void ReadLCIDFromINI(const ILangStoreFiles& files = SystemLangStoreFiles());
  // Writes newLCID there (the name with ".INI": the same file, as file names
  // ignore case); neither checks it nor changes CurrentLCID. True whenever
  // it returns; raises as ReadLCIDFromINI does.
  bool ChangeLang(uint32_t newLCID, const ILangStoreFiles& files = SystemLangStoreFiles());
  // The language an INI value chooses: the value (converted as an integer)
  // when it is allowed; for a value that does not convert, the thread's
  // locale when that is allowed; FallbackLCID otherwise.
  uint32_t LCIDFromINIValue(std::string_view value) const;

  int FindItemIndexByIDLCID(uint32_t ID, uint32_t LCID) const;
  int FindAllowedLCID(uint32_t LCID) const;
  void AddAllowedLanguage(uint32_t LCID);
  void AddAllToAllowedLanguages();
  uint32_t AutoChooseLanguageByGroup() const;
  uint32_t AutoChooseLanguage() const;
  void GenerateLangList();

  // The LangLCID of the first LangList entry whose EnglishName is exactly n,
  // case included; 0 when none is.
  uint32_t LangListNameToLCID(std::string_view n) const;

  // The text in requiredLCID (0: CurrentLCID), else in FallbackLCID, else
  // MissingText. UTF-8; invalid sequences show as U+FFFD.
  std::string Text(uint32_t TextID, uint32_t requiredLCID = 0) const;
  // Gives a component the text TextID (its Tag when TextID is 0 and the Tag
  // is positive) in CurrentLCID, without falling back to another language
  // (MissingText instead), in its Caption and Text, whichever it publishes,
  // and Charset() to each font it publishes (-1 becoming 255, as a font's
  // one-byte charset takes it). The text is set whether or not the component
  // has a font; one without fonts never asks for the charset.
  void SetText(IComponent& Comp, uint32_t TextID) const;
  int Charset() const;
  int CP() const;

  // The locale seam the store was made with.
  const ILocaleQueries& Locale() const { return locale_; }

  // The loaders keep the lookup index current. Code that edits Items itself
  // calls this afterwards; until then lookups stay correct, only slower.
  void ReindexItems();

private:
  std::vector<uint32_t> ItemLCIDs() const;
  std::string LocaleName(uint32_t lcid, TLocaleField field) const;
  uint32_t FirstAllowedVariant(uint32_t lcid) const;

  const ILocaleQueries& locale_;
  TLangItemIndex index_;
};

// The store as an enciphered image. The counts written are the list sizes,
// so the image is valid whatever the header's counts say.
std::vector<uint8_t> WriteStoreImage(const TLangStore& store);
