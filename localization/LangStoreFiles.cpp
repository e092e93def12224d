// The loaders that start from a file name, over the store's files.
#include "localization/LangStore.h"
#include "localization/LangTextForm.h"

// Turns a file name or a folder into a loaded store: the first candidate found in the folder is
// taken, its first bytes choose between LoadFromFile2 for text and this method for the rest, and
// the file is read whole before parsing. LNGFileName changes here once the file is open, so a
// failed open keeps the former name.
bool TLangStore::LoadFromFile(const std::string& FileName, const ILangStoreFiles& files) {
  const auto image = files.ReadFile(FileName, [&] { LNGFileName = FileName; });
  LoadFromBytes(image);
  return true;
}

bool TLangStore::LoadFromFile2(const std::string& FileName, int* failedLine, const ILangStoreFiles& files) {
  if (!files.FileExists(FileName)) return false;
  const auto bytes = files.ReadFile(FileName, {});
  // Set only after the whole read, so a failed read keeps the former name, while a failed parse
  // does not.
  LNGFileName = FileName;
  LoadTextForm({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, failedLine);
  return true;
}

bool TLangStore::LoadLangFile(const std::string& FileName, int* failedLine, const ILangStoreFiles& files) {
  return IsTextLangFile(FileName, files) ? LoadFromFile2(FileName, failedLine, files) : LoadFromFile(FileName, files);
}

bool TLangStore::LoadLangFileIn(const std::string& folder, const ILangStoreFiles& files) {
  const std::string file = FindLangFile(folder, files);
  return !file.empty() && LoadLangFile(file, nullptr, files);
}

std::string FindLangFile(std::string_view folder, const ILangStoreFiles& files) {
  for (const std::string_view candidate : kLangFileCandidates) {
    std::string file = std::string(folder).append(candidate);
    if (files.FileExists(file)) return file;
  }
  return {};
}

bool IsTextLangFile(const std::string& FileName, const ILangStoreFiles& files) {
  const auto head = files.ReadFileHead(FileName, 4);
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  // Either signature fills all four bytes, so a shorter file matches neither and goes to
  // LoadFromFile.
  return text == "|||B" || text == std::string(kUtf8Bom) + "|";
}
