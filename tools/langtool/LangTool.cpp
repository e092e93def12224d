#include "tools/langtool/LangTool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "localization/LangStoreServices.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"
#include "platform/IntConvert.h"
#include "tools/langtool/LangFileKind.h"
#include "installer/TextIds.h"
#include "tools/langtool/LangLint.h"
#include "tools/langtool/WindowsLanguages.h"

#ifdef _WIN32
#include "platform/TextUtils.h"
#endif

namespace {
// At most this many missing texts are listed one by one.
constexpr size_t kMaxGapsListed = 200;

FILE* OpenForWriting(const std::string& fileName) {
#ifdef _WIN32
  return _wfopen(Widen(fileName).c_str(), L"wb");
#else
  return std::fopen(fileName.c_str(), "wb");
#endif
}

void WriteWholeFile(const std::string& fileName, const void* data, size_t size) {
  FILE* file = OpenForWriting(fileName);
  if (!file) throw EFCreateError(fileName, std::strerror(errno));
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) throw EFCreateError(fileName, "Writing failed");
}

// The message and a line break, a zero byte in the message included.
void PrintMessage(const std::string& message, FILE* to) {
  std::fwrite(message.data(), 1, message.size(), to);
  std::fputc('\n', to);
}

// A load error with the line of the text form it happened on, if any.
class TLoadError : public Exception {
public:
  TLoadError(const std::string& message, int line) : Exception(message), Line(line) {}
  int Line;
};

bool IsFolder(const std::string& fileName) {
  std::error_code ignored;
  const std::u8string_view name(reinterpret_cast<const char8_t*>(fileName.data()), fileName.size());
  return std::filesystem::is_directory(std::filesystem::path(name), ignored);
}

// The store's loader takes every file that lacks the text form's signature
// for an enciphered image, so whatever else it is ends in "Stream read error";
// the first bytes usually tell what the file really is.
[[noreturn]] void ExplainImageFailure(const std::string& fileName, const EReadError& e) {
  const auto head = SystemLangStoreFiles().ReadFileHead(fileName, kLangFileKindHead);
  std::string reason = NotLanguageFileReason({reinterpret_cast<const char*>(head.data()), head.size()});
  if (reason.empty())
    reason = "is not a language file: it neither begins like the text form (\"|||B\", or a UTF-8 byte-order "
             "mark and \"|\") nor reads as a whole enciphered image (" +
             e.Message() + ")";
  throw TLoadError(reason, 0);
}

void Load(TLangStore& store, const std::string& fileName) {
  if (IsFolder(fileName)) throw TLoadError("is a folder, not a language file", 0);
  const bool textForm = IsTextLangFile(fileName);
  int line = 0;
  try {
    store.LoadLangFile(fileName, &line);
  } catch (const EListIndexError&) {
    // The only list the text form reads past is its lines: a value's "|||".
    throw TLoadError("the text begun on this line runs to the end of the file: its closing \"|||\" line is missing",
                     line);
  } catch (const EReadError& e) {
    if (textForm) throw TLoadError(e.Message(), line);
    ExplainImageFailure(fileName, e);
  } catch (const Exception& e) {
    throw TLoadError(e.Message(), line);
  }
}

int Compile(const std::string& in, const std::string& out) {
  TLangStore store(ShippedLocaleTable());
  Load(store, in);
  const auto image = WriteStoreImage(store);
  WriteWholeFile(out, image.data(), image.size());
  return 0;
}

int Decompile(const std::string& in, const std::string& out, FILE* err) {
  TLangStore store(ShippedLocaleTable());
  Load(store, in);
  const std::string text = WriteTextForm(store, [&](const std::string& warning) {
    std::fprintf(err, "%s: warning: %s\n", in.c_str(), warning.c_str());
  });
  WriteWholeFile(out, text.data(), text.size());
  return 0;
}

std::vector<uint32_t> DistinctIds(const TLangStore& store) {
  std::vector<uint32_t> ids;
  std::unordered_set<uint32_t> seen;
  for (const auto& item : store.Items)
    if (seen.insert(item.ItemID).second) ids.push_back(item.ItemID);
  return ids;
}

// Each text identifier that some language lacks. Stops listing after
// kMaxGapsListed, so the work stays bounded by the items plus that number.
void ReportGaps(const TLangStore& store, FILE* out) {
  size_t listed = 0;
  for (const uint32_t id : DistinctIds(store)) {
    for (const auto& language : store.LangList) {
      if (store.FindItemIndexByIDLCID(id, language.LangLCID) >= 0) continue;
      if (listed++ == kMaxGapsListed) {
        std::fprintf(out, "  ... and more\n");
        return;
      }
      std::fprintf(out, "  text %u lacks language %u\n", id, language.LangLCID);
    }
  }
  if (listed == 0) std::fprintf(out, "every text is in every language\n");
}

// Every language by its Windows name, shipped or not.
std::string LanguageName(uint32_t lcid) {
  const std::string name = WindowsLanguageName(lcid);
  return name.empty() ? "(no Windows language)" : name;
}

// The header's list, and which of its languages the file holds no texts in.
void ReportAllowed(const TLangStore& store, FILE* out) {
  std::fprintf(out, "allowed languages (header):%s\n", store.AllowedLCIDs.empty() ? " none" : "");
  for (const uint32_t lcid : store.AllowedLCIDs) {
    const bool hasTexts = std::any_of(store.LangList.begin(), store.LangList.end(),
                                      [&](const TLangListItem& l) { return l.LangLCID == lcid; });
    std::fprintf(out, "  %u  %s%s\n", lcid, LanguageName(lcid).c_str(), hasTexts ? "" : " (no texts)");
  }
}

// Warnings on out, as the findings they are; a file that does not load is
// the tool's failure and goes to err through the caller.
size_t ReportLint(const std::string& fileName, FILE* out) {
  if (IsFolder(fileName) || !IsTextLangFile(fileName)) return 0;
  const auto bytes = SystemLangStoreFiles().ReadFile(fileName, {});
  const auto warnings = LintTextForm({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, ProgramTextIds);
  for (const auto& w : warnings) {
    std::fprintf(out, "%s: line %zu: warning: ", fileName.c_str(), w.Line);
    PrintMessage(w.Message, out);
  }
  return warnings.size();
}

int Check(const std::string& fileName, FILE* out) {
  const size_t warnings = ReportLint(fileName, out);
  TLangStore store(ShippedLocaleTable());
  Load(store, fileName);
  store.GenerateLangList();
  std::fprintf(out, "%s: %zu items, %zu item definitions, %zu allowed languages\n", fileName.c_str(),
               store.Items.size(), store.ItemsDef.size(), store.AllowedLCIDs.size());
  ReportAllowed(store, out);
  std::fprintf(out, "languages:\n");
  for (const auto& language : store.LangList)
    std::fprintf(out, "  %u  %s\n", language.LangLCID, LanguageName(language.LangLCID).c_str());
  ReportGaps(store, out);
  if (warnings == 0) return 0;
  std::fprintf(out, "%zu warning%s\n", warnings, warnings == 1 ? "" : "s");
  return 1;
}

// The text the program shows for id in language lcid, as the program looks
// it up; a number that does not convert is bad usage.
int PrintText(const std::string& fileName, const std::string& id, const std::string& lcid, FILE* out, FILE* err) {
  int32_t textId = 0, language = 0;
  if (!TryStrToInt(id, textId) || !TryStrToInt(lcid, language)) {
    std::fprintf(err, "langtool text: \"%s\" and \"%s\" must both be numbers\n", id.c_str(), lcid.c_str());
    return 2;
  }
  TLangStore store(ShippedLocaleTable());
  Load(store, fileName);
  PrintMessage(store.Text(static_cast<uint32_t>(textId), static_cast<uint32_t>(language)), out);
  return 0;
}

void Usage(FILE* to) {
  std::fprintf(to,
               "usage: langtool compile IN OUT     text form (or image) to an enciphered image\n"
               "       langtool decompile IN OUT   either form to the text form\n"
               "       langtool text FILE ID LCID  the text the program shows for ID in LCID: in that\n"
               "                                   language, else in English (United Kingdom), else ID\n"
               "       langtool check FILE         counts, languages and missing texts, and warnings about\n"
               "                                   what loads but is not what was meant: a text that ran\n"
               "                                   into the next item, bytes that are not UTF-8, an item\n"
               "                                   given twice, an unknown key or block, an LCID that is no\n"
               "                                   Windows language, a negative ItemID or one the program\n"
               "                                   does not show, an empty text, a text missing in one of\n"
               "                                   the file's languages, a printf conversion (%%s, %%d)\n"
               "exit codes: 0 done (check: no warning), 1 failed or check warned, 2 bad usage\n");
}
}  // namespace

int RunLangTool(const std::vector<std::string>& args, FILE* out, FILE* err) {
  const auto is = [&](const char* command, size_t operands) {
    return args.size() == operands + 1 && args[0] == command;
  };
  const std::string& file = args.size() > 1 ? args[1] : std::string();
  try {
    if (is("compile", 2)) return Compile(args[1], args[2]);
    if (is("decompile", 2)) return Decompile(args[1], args[2], err);
    if (is("check", 1)) return Check(args[1], out);
    if (is("text", 3)) return PrintText(args[1], args[2], args[3], out, err);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
      Usage(out);
      return 0;
    }
    Usage(err);
    return 2;
  } catch (const TLoadError& e) {
    if (e.Line > 0)
      std::fprintf(err, "%s: line %d: ", file.c_str(), e.Line);
    else
      std::fprintf(err, "%s: ", file.c_str());
    PrintMessage(e.Message(), err);
  } catch (const Exception& e) {
    std::fprintf(err, "%s: ", file.c_str());
    PrintMessage(e.Message(), err);
  } catch (const std::exception& e) {
    std::fprintf(err, "%s: %s\n", file.c_str(), e.what());
  }
  return 1;
}
