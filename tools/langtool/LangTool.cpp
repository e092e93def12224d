#include "tools/langtool/LangTool.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"

#ifdef _WIN32
#include "platform/win32/WideString.h"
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

// A load error with the line of the text form it happened on, if any.
class TLoadError : public Exception {
public:
  TLoadError(const std::string& message, int line) : Exception(message), Line(line) {}
  int Line;
};

void Load(TLangStore& store, const std::string& fileName) {
  int line = 0;
  try {
    store.LoadLangFile(fileName, &line);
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

int Check(const std::string& fileName, FILE* out) {
  TLangStore store(ShippedLocaleTable());
  Load(store, fileName);
  store.GenerateLangList();
  std::fprintf(out, "%s: %zu items, %zu item definitions, %zu allowed languages\n", fileName.c_str(),
               store.Items.size(), store.ItemsDef.size(), store.AllowedLCIDs.size());
  std::fprintf(out, "languages:\n");
  for (const auto& language : store.LangList)
    std::fprintf(out, "  %u  %s\n", language.LangLCID, language.EnglishName.c_str());
  ReportGaps(store, out);
  return 0;
}

// The message and a line break, a zero byte in the message included.
void PrintMessage(const std::string& message, FILE* err) {
  std::fwrite(message.data(), 1, message.size(), err);
  std::fputc('\n', err);
}

int Usage(FILE* err) {
  std::fprintf(err,
               "usage: langtool compile IN OUT     text form (or image) to an enciphered image\n"
               "       langtool decompile IN OUT   either form to the text form\n"
               "       langtool check FILE         counts, languages and missing texts\n");
  return 2;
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
    return Usage(err);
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
