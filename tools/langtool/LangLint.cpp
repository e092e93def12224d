#include "tools/langtool/LangLint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "localization/LangTextForm.h"
#include "localization/Localization.h"
#include "platform/IntConvert.h"
#include "platform/TextUtils.h"
#include "tools/langtool/WindowsLanguages.h"

namespace {
// What a key's value is, as far as the checks care.
enum class TKind {
  Plain,     // whatever the loader takes
  MultiLine, // the lines up to "|||"
  TextId,    // ItemID
  Language,  // an LCID that must name a language
  Lcid,      // an LCID that may be 0 for "not recorded"
  Allowed,   // the header's comma list of languages
};

struct TKey {
  std::string_view Name;
  TKind Kind = TKind::Plain;
};

// The keys the loader reads, block by block. Anything else it skips silently.
constexpr std::array kHeaderKeys{
    TKey{"ApplicationName"},       TKey{"ApplicationVersion"},    TKey{"CreationTime"},
    TKey{"CreatedInLCID", TKind::Lcid}, TKey{"CreatedOnToolVer"}, TKey{"LastSavedTime"},
    TKey{"LastEditedInLCID", TKind::Lcid}, TKey{"LastEditedOnToolVer"}, TKey{"DesignedForMinToolVer"},
    TKey{"DesignedForMaxToolVer"}, TKey{"MinEditDatePermission"}, TKey{"MaxEditDatePermission"},
    TKey{"AllowUseInApp"},         TKey{"MinVerOfApp"},           TKey{"MaxVerOfApp"},
    TKey{"AllowedLCIDs", TKind::Allowed},
};
constexpr std::array kItemDefKeys{
    TKey{"ID"},        TKey{"CreationTime"},   TKey{"ReadOnly"},
    TKey{"Hidden"},    TKey{"Mask"},           TKey{"ParentID"},
    TKey{"MaxLength"}, TKey{"DescLCID", TKind::Lcid}, TKey{"DescLangAnsiCP"},
    TKey{"DescIntComponentType"}, TKey{"DescComponentType", TKind::MultiLine},
    TKey{"DescComment", TKind::MultiLine}, TKey{"Reserved1"}, TKey{"Reserved2"},
};
constexpr std::array kItemKeys{
    TKey{"ItemID", TKind::TextId}, TKey{"ItemLCID", TKind::Language}, TKey{"ItemAnsiCP"},
    TKey{"LocalText", TKind::MultiLine}, TKey{"ReadOnly"}, TKey{"Hidden"},
    TKey{"LastEditTime"}, TKey{"ClientLCID", TKind::Lcid},
};

struct TBlock {
  std::string_view Name;
  std::span<const TKey> Keys;
};
const std::array<TBlock, 3> kBlocks{{
    {kHeaderBlock, kHeaderKeys},
    {kItemDefBlock, kItemDefKeys},
    {kItemBlock, kItemKeys},
}};

// A Windows LCID holds the language in its low 16 bits and a sort order in
// bits 16 to 19. The installer offers only languages without a sort order.
constexpr uint32_t kMaxLcid = 0xFFFFF;
constexpr uint32_t kMaxLanguageId = 0xFFFF;
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;

// Why the number cannot be a language the installer picks; empty when it can.
std::string LanguageProblem(uint32_t lcid) {
  const std::string n = std::to_string(static_cast<int32_t>(lcid));
  if (lcid > kMaxLcid) return n + " is not a Windows locale identifier (those go up to 1048575, 0xFFFFF)";
  if (lcid > kMaxLanguageId)
    return n + " carries a sort order (above 65535): the installer only chooses languages without one";
  if ((lcid & kPrimaryLanguageMask) == 0) return n + " names no language (its low 10 bits, the language, are 0)";
  if (WindowsLanguageName(lcid).empty()) return n + " is no Windows language: no user's locale is it";
  return {};
}

// The number with its language's name, "1029 Czech (Czech Republic)".
std::string NamedLanguage(uint32_t lcid) {
  const std::string name = WindowsLanguageName(lcid);
  return std::to_string(lcid) + (name.empty() ? "" : " " + name);
}

// The first printf conversion in a line ("%s", "%d", "%-10.2lf"), or empty.
// The program fills in none: it adds a path or a code after its texts itself.
std::string_view PrintfConversion(std::string_view line) {
  constexpr std::string_view kConversions = "sdiuxXcfFeEgGp";
  for (size_t at = line.find('%'); at != std::string_view::npos; at = line.find('%', at + 1)) {
    size_t end = at + 1;
    if (end < line.size() && line[end] == '%') {
      at = end;  // "%%" is a per cent sign
      continue;
    }
    while (end < line.size() && std::string_view("-+#0123456789.").find(line[end]) != std::string_view::npos) ++end;
    while (end < line.size() && std::string_view("hlLzjt").find(line[end]) != std::string_view::npos) ++end;
    if (end < line.size() && kConversions.find(line[end]) != std::string_view::npos)
      return line.substr(at, end + 1 - at);
  }
  return {};
}

bool IsBlockHeaderKey(std::string_view key) { return key == kBlockNameKey || key == kMisreadBomBlockNameKey; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Letters to change, add or drop to turn a into b (case counts as a change).
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// " (did you mean "X"?)" for the known name nearest to a slip of the pen:
// case aside, up to two letters off, none for names of under four letters.
template <typename Names>
std::string Suggestion(std::string_view name, const Names& names) {
  constexpr size_t kMaxSlip = 2;
  constexpr size_t kShortName = 4;
  std::string_view best;
  size_t bestDistance = kMaxSlip + 1;
  for (const auto& known : names) {
    const std::string_view candidate = known.Name;
    const size_t d = EditDistance(AsciiLower(name), AsciiLower(candidate));
    if (d < bestDistance && (d == 0 || candidate.size() >= kShortName)) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best.empty() ? std::string() : " (did you mean \"" + std::string(best) + "\"?)";
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string HexByte(char c) { return "0x" + HexDigits(static_cast<uint8_t>(c), 2); }

// The first byte that is not part of valid UTF-8, or npos.
size_t FirstInvalidUtf8(std::string_view line) {
  const std::string clean = SanitizeUtf8(line);
  if (clean == line) return std::string_view::npos;
  return static_cast<size_t>(std::mismatch(line.begin(), line.end(), clean.begin(), clean.end()).first - line.begin());
}

// The item being read: what it set, for the checks at its end.
struct TItem {
  size_t Line = 0;
  bool HasId = false, HasLanguage = false, HasText = false;
  uint32_t Id = 0, Language = 0;
};

class TLinter {
public:
  TLinter(std::string_view text, std::span<const uint32_t> shownIds) : lines_(SplitLines(text)), shownIds_(shownIds) {}

  std::vector<TLintWarning> Run() && {
    CheckEncoding();
    while (next_ < lines_.size()) Interpret(next_++);
    EndBlock();
    CheckLanguagesOfEachText();
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const TLintWarning& a, const TLintWarning& b) { return a.Line < b.Line; });
    return std::move(warnings_);
  }

private:
  void Warn(size_t index, std::string message) { warnings_.push_back({index + 1, std::move(message)}); }

  void CheckEncoding() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const size_t at = FirstInvalidUtf8(lines_[i]);
      if (at == std::string_view::npos) continue;
      Warn(i, "byte " + HexByte(lines_[i][at]) + " at column " + std::to_string(at + 1) +
                  " is not UTF-8: save the file as UTF-8 (the window shows a replacement mark for it)");
    }
  }

  void Interpret(size_t i) {
    const std::string key = KeyOfLine(lines_[i]);
    if (key.empty()) return;
    const std::string value = ValueOfLine(lines_[i]);
    if (IsBlockHeaderKey(key)) return StartBlock(i, value);
    if (!block_) {
      if (!blockSeen_) Warn(i, Quoted(key) + " comes before the first block header and is ignored");
      return;
    }
    const auto known = std::find_if(block_->Keys.begin(), block_->Keys.end(),
                                    [&](const TKey& k) { return k.Name == key; });
    if (known == block_->Keys.end())
      return Warn(i, "unknown key " + Quoted(key) + " in the " + std::string(block_->Name) +
                         " block is ignored" + Suggestion(key, block_->Keys));
    CheckValue(i, *known, value);
  }

  void CheckValue(size_t i, const TKey& key, const std::string& value) {
    int32_t number = 0;
    const bool isNumber = TryStrToInt(value, number);
    switch (key.Kind) {
      case TKind::MultiLine:
        if (!value.empty())
          Warn(i, "the text after \"" + std::string(key.Name) + "=\" is dropped: the text starts on the next line");
        if (key.Name != "LocalText") {
          TakeMultiLineValue(i);
          return;
        }
        item_.HasText = true;
        return CheckLocalText(i, TakeMultiLineValue(i));
      case TKind::TextId:
        item_.HasId = true;
        item_.Id = static_cast<uint32_t>(number);
        if (isNumber && number < 0)
          Warn(i, "ItemID " + std::to_string(number) + " is negative: the text is stored under " +
                      std::to_string(item_.Id));
        return;
      case TKind::Language:
        item_.HasLanguage = true;
        item_.Language = static_cast<uint32_t>(number);
        return CheckLanguage(i, key.Name, isNumber, static_cast<uint32_t>(number));
      case TKind::Lcid:
        return CheckLanguage(i, key.Name, isNumber && number != 0, static_cast<uint32_t>(number));
      case TKind::Allowed:
        return CheckAllowed(i, value);
      case TKind::Plain:
        return;
    }
  }

  void CheckLanguage(size_t i, std::string_view key, bool check, uint32_t lcid) {
    if (!check) return;
    const std::string problem = LanguageProblem(lcid);
    if (!problem.empty()) Warn(i, std::string(key) + " " + problem);
  }

  // The loader skips pieces that do not convert without a word.
  void CheckAllowed(size_t i, std::string_view value) {
    for (size_t start = 0; start <= value.size();) {
      const size_t comma = std::min(value.find(',', start), value.size());
      const std::string_view piece = Trimmed(value.substr(start, comma - start));
      int32_t lcid = 0;
      if (TryStrToInt(piece, lcid))
        CheckLanguage(i, "AllowedLCIDs", true, static_cast<uint32_t>(lcid));
      else if (!piece.empty())
        Warn(i, "AllowedLCIDs: " + Quoted(piece) + " is not a number and is skipped");
      start = comma + 1;
    }
  }

  // What a translator added that shows as it stands, or left out.
  void CheckLocalText(size_t keyLine, std::span<const std::string_view> text) {
    bool empty = true;
    for (size_t k = 0; k < text.size(); ++k) {
      empty = empty && Trimmed(text[k]).empty();
      const std::string_view conversion = PrintfConversion(text[k]);
      if (!conversion.empty())
        Warn(keyLine + 1 + k, Quoted(conversion) + " shows as it stands: the program fills nothing into its texts "
                              "(it adds a path or a code after them itself)");
    }
    if (empty) Warn(keyLine, "the text is empty: the window shows nothing where it belongs");
  }

  // Steps over the value and its "|||" line, and returns the value's lines.
  // Inside, a block header means the "|||" before it was forgotten: the
  // loader takes the next item as text.
  std::span<const std::string_view> TakeMultiLineValue(size_t keyLine) {
    const std::string begun = " the text begun on line " + std::to_string(keyLine + 1);
    const size_t first = next_;
    for (; next_ < lines_.size() && lines_[next_] != kMultiLineEnd; ++next_) {
      const std::string_view line = lines_[next_];
      if (IsBlockHeaderKey(KeyOfLine(line)))
        Warn(next_, "a block header inside" + begun +
                        ": the \"|||\" line that ends that text is missing, so this block is read as text");
      else if (Trimmed(line) == kMultiLineEnd)
        Warn(next_, Quoted(line) + " does not end" + begun + ": the closing line must be exactly \"|||\"");
    }
    const std::span<const std::string_view> value(lines_.begin() + static_cast<ptrdiff_t>(first), next_ - first);
    if (next_ < lines_.size()) ++next_;
    return value;
  }

  void StartBlock(size_t i, const std::string& name) {
    EndBlock();
    blockSeen_ = true;
    const auto known =
        std::find_if(kBlocks.begin(), kBlocks.end(), [&](const TBlock& b) { return b.Name == name; });
    block_ = known == kBlocks.end() ? nullptr : &*known;
    if (!block_)
      Warn(i, "unknown block name " + Quoted(name) + ": the block and its lines are ignored" +
                  Suggestion(name, kBlocks));
    inItem_ = block_ && block_->Name == kItemBlock;
    if (inItem_) item_ = {i};
  }

  void EndBlock() {
    if (!inItem_) return;
    inItem_ = false;
    const size_t i = item_.Line;
    if (!item_.HasId) Warn(i, "the item has no ItemID: it is stored as text 0");
    if (!item_.HasLanguage) Warn(i, "the item has no ItemLCID: it is stored in language 0, which no one gets");
    if (!item_.HasText) Warn(i, "the item has no LocalText: its text is empty");
    const auto [first, added] = firstLineOf_.try_emplace({item_.Id, item_.Language}, i);
    if (!added)
      Warn(i, "text " + std::to_string(item_.Id) + " in language " + std::to_string(item_.Language) +
                  " is given again (first on line " + std::to_string(first->second + 1) +
                  "): the first wins, this one is never shown");
    if (!item_.HasId || !item_.HasLanguage) return;
    if (languageSet_.insert(item_.Language).second) languages_.push_back(item_.Language);
    const auto [text, newText] = texts_.try_emplace(item_.Id, TText{i, {}});
    text->second.Languages.insert(item_.Language);
    if (newText && std::find(shownIds_.begin(), shownIds_.end(), item_.Id) == shownIds_.end())
      Warn(i, "text " + std::to_string(item_.Id) + " is none the program shows: its texts are " + ShownIdList() +
                  " (installer/TextIds.h)");
  }

  std::string ShownIdList() const {
    std::string list;
    for (const uint32_t id : shownIds_) list += (list.empty() ? "" : ", ") + std::to_string(id);
    return list.empty() ? "none" : list;
  }

  // A text missing in one of the file's languages: users of that language
  // get the English (United Kingdom) text, or its number when that is missing
  // too. Names at most kMaxNamed languages a text, so the work stays bounded.
  void CheckLanguagesOfEachText() {
    constexpr size_t kMaxNamed = 8;
    for (const auto& [id, text] : texts_) {
      const size_t missing = languages_.size() - text.Languages.size();
      if (missing == 0) continue;
      std::string named;
      size_t listed = 0;
      for (auto l = languages_.begin(); l != languages_.end() && listed < kMaxNamed; ++l)
        if (!text.Languages.contains(*l)) named += (listed++ ? ", " : "") + NamedLanguage(*l);
      if (missing > listed) named += " and " + std::to_string(missing - listed) + " more";
      Warn(text.FirstLine, "text " + std::to_string(id) + " is missing in " + named +
                               ", which the file has: " + NamedLanguage(FallbackLCID) + " stands in for it");
    }
  }

  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  const TBlock* block_ = nullptr;
  bool blockSeen_ = false;
  bool inItem_ = false;
  TItem item_;
  std::map<std::pair<uint32_t, uint32_t>, size_t> firstLineOf_;
  // Each text identifier's first item and the languages it is given in.
  struct TText {
    size_t FirstLine = 0;
    std::set<uint32_t> Languages;
  };
  std::map<uint32_t, TText> texts_;
  std::vector<uint32_t> languages_;  // every language of the file's items, in order of appearance
  std::set<uint32_t> languageSet_;
  std::span<const uint32_t> shownIds_;
  std::vector<TLintWarning> warnings_;
};
}  // namespace

std::vector<TLintWarning> LintTextForm(std::string_view bytes, std::span<const uint32_t> shownIds) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  return TLinter(bytes, shownIds).Run();
}
