/*
 * Reads the text form into a store. LoadTextForm hands the lines to a reader that keeps the
 * current block's name; a block header line starts a new record where needed, and each later key
 * is looked up in that block's rule table, which names the field and so the conversion. A
 * multi-line value takes further lines from the same cursor, so those are not interpreted as keys.
 * Conversion errors end the load, and the item index is rebuilt whether it succeeds or fails.
 */
#include <array>
#include <type_traits>
#include <variant>

#include "localization/LangStore.h"
#include "localization/LangTextForm.h"
#include "platform/Exceptions.h"
#include "platform/IntConvert.h"

namespace {
// A byte string in the system's ANSI code page, converted from the file's
// UTF-8 through the locale seam.
template <typename Record>
struct TAnsiText {
  // The wrapper makes this a type apart from a plain string member pointer, so the variant can
  // tell text to convert from bytes to keep.
  std::string Record::*Member;
};

template <typename Record>
using TField = std::variant<uint32_t Record::*, uint8_t Record::*, TDateTime Record::*, TVersion Record::*,
                            std::string Record::*, TAnsiText<Record>>;

// One row ties a key to a field. MultiLine must agree with how the writer puts the key out, or the
// value's lines would be read as keys.
template <typename Record>
struct TKeyRule {
  std::string_view Key;
  TField<Record> Field;
  bool MultiLine = false;
};

// UTF-8 byte strings (LocalText) keep the file's bytes.
const std::array<TKeyRule<TInfoHeader>, 15> kHeaderKeys{{
    {"ApplicationName", TAnsiText<TInfoHeader>{&TInfoHeader::ApplicationName}},
    {"ApplicationVersion", &TInfoHeader::ApplicationVersion},
    {"CreationTime", &TInfoHeader::CreationTime},
    {"CreatedInLCID", &TInfoHeader::CreatedInLCID},
    {"CreatedOnToolVer", &TInfoHeader::CreatedOnToolVer},
    {"LastSavedTime", &TInfoHeader::LastSavedTime},
    {"LastEditedInLCID", &TInfoHeader::LastEditedInLCID},
    {"LastEditedOnToolVer", &TInfoHeader::LastEditedOnToolVer},
    {"DesignedForMinToolVer", &TInfoHeader::DesignedForMinToolVer},
    {"DesignedForMaxToolVer", &TInfoHeader::DesignedForMaxToolVer},
    {"MinEditDatePermission", &TInfoHeader::MinEditDatePermission},
    {"MaxEditDatePermission", &TInfoHeader::MaxEditDatePermission},
    {"AllowUseInApp", &TInfoHeader::AllowUseInApp},
    {"MinVerOfApp", &TInfoHeader::MinVerOfApp},
    {"MaxVerOfApp", &TInfoHeader::MaxVerOfApp},
}};

using TDef = TLangItemDefinitionRecord;
const std::array<TKeyRule<TDef>, 14> kItemDefKeys{{
    {"ID", &TDef::ID},
    {"CreationTime", &TDef::CreationTime},
    {"ReadOnly", &TDef::ReadOnly},
    {"Hidden", &TDef::Hidden},
    {"Mask", TAnsiText<TDef>{&TDef::Mask}},
    {"ParentID", &TDef::ParentID},
    {"MaxLength", &TDef::MaxLength},
    {"DescLCID", &TDef::DescLCID},
    {"DescLangAnsiCP", &TDef::DescLangAnsiCP},
    {"DescIntComponentType", &TDef::DescIntComponentType},
    {"DescComponentType", TAnsiText<TDef>{&TDef::DescComponentType}, true},
    {"DescComment", TAnsiText<TDef>{&TDef::DescComment}, true},
    {"Reserved1", &TDef::Reserved1},
    {"Reserved2", &TDef::Reserved2},
}};

const std::array<TKeyRule<TLangItemRecord>, 8> kItemKeys{{
    {"ItemID", &TLangItemRecord::ItemID},
    {"ItemLCID", &TLangItemRecord::ItemLCID},
    {"ItemAnsiCP", &TLangItemRecord::ItemAnsiCP},
    {"LocalText", &TLangItemRecord::LocalText, true},
    {"ReadOnly", &TLangItemRecord::ReadOnly},
    {"Hidden", &TLangItemRecord::Hidden},
    {"LastEditTime", &TLangItemRecord::LastEditTime},
    {"ClientLCID", &TLangItemRecord::ClientLCID},
}};

// A negative number wraps to the unsigned value with the same bits: "-1" gives 4294967295.
void SetValue(uint32_t& field, std::string_view value) { field = static_cast<uint32_t>(StrToInt(value)); }
void SetValue(uint8_t& field, std::string_view value) {
  // Only the low eight bits are kept, so "257" gives 1.
  field = static_cast<uint8_t>(StrToInt(value) & 0xFF);
}
void SetValue(TDateTime& field, std::string_view value) { field = StrToStoreDateTime(value); }
void SetValue(std::string& field, std::string_view value) { field = value; }
// A malformed version raises nothing: it keeps what converted, the rest 0.
void SetValue(TVersion& field, std::string_view value) {
  // Converted into a fresh version first, so no part of the field's former value survives.
  TVersion version;
  StrToVersion(value, version);
  field = version;
}

// Without the cast, bytes from 128 up would be negative where char is signed and would count as
// spaces.
bool IsSpaceOrControl(char c) { return static_cast<uint8_t>(c) <= 32; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpaceOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpaceOrControl(s.back())) s.remove_suffix(1);
  return s;
}

// Holds views into the text it is given, so that text must stay alive while it runs.
class TTextFormReader {
public:
  TTextFormReader(TLangStore& store, std::string_view text) : store_(store), lines_(SplitLines(text)) {}

  // Reading an empty file fails like reading the first line of an empty list.
  void Run() {
    // A file holding only a byte-order mark ends here too, with the line number still 0.
    if (lines_.empty()) throw EListIndexError(0);
    while (next_ < lines_.size()) {
      // Counted from 1 and set before the line is interpreted. It stays on the key's line while a
      // multi-line value is taken, so an unclosed value is reported where it starts.
      lineNumber_ = next_ + 1;
      Interpret(lines_[next_++]);
    }
  }

  size_t LineNumber() const { return lineNumber_; }

private:
  void Interpret(std::string_view line) {
    const std::string key = KeyOfLine(line);
    // Passes over blank lines, lines without '=' and lines that begin with it.
    if (key.empty()) return;
    const std::string value = ValueOfLine(line);
    // Tested before the block's own keys, so a header line ends the current block whatever it is.
    if (key == kBlockNameKey || key == kMisreadBomBlockNameKey) return StartBlock(value);
    if (block_ == kHeaderBlock) {
      if (key == "AllowedLCIDs") return AppendAllowedLCIDs(value);
      Apply(store_.Head, kHeaderKeys, key, value);
    } else if (block_ == kItemDefBlock) {
      // The list has a last record here, because StartBlock adds one whenever it sets this block
      // name.
      Apply(store_.ItemsDef.back(), kItemDefKeys, key, value);
    } else if (block_ == kItemBlock) {
      auto& item = store_.Items.back();
      // LocalText keeps the file's UTF-8 bytes, so the code page must say so. An ItemAnsiCP line
      // further down replaces this value; one above it is overwritten.
      if (Apply(item, kItemKeys, key, value) && key == "LocalText") item.ItemAnsiCP = kUtf8CodePage;
    }
  }

  // A name that is none of the three known ones adds no record, and the lines after it are ignored
  // until the next header. A repeated Header block writes into the same Head.
  void StartBlock(const std::string& name) {
    block_ = name;
    if (block_ == kItemDefBlock) store_.ItemsDef.emplace_back();
    if (block_ == kItemBlock) store_.Items.emplace_back();
  }

  template <typename Record, size_t N>
  bool Apply(Record& record, const std::array<TKeyRule<Record>, N>& rules, std::string_view key,
             std::string_view lineValue) {
    // An unknown key returns false and raises nothing.
    for (const auto& rule : rules) {
      if (rule.Key != key) continue;
      // For a multi-line rule, text after '=' on the key's own line is dropped and the value
      // starts on the next line.
      const std::string value = rule.MultiLine ? TakeMultiLineValue() : std::string(lineValue);
      std::visit(
          [&](auto member) {
            // Decided at compile time because SetValue has no overload for the wrapper. The other
            // members pick their overload by field type.
            if constexpr (std::is_same_v<decltype(member), TAnsiText<Record>>)
              record.*member.Member = store_.Locale().Utf8ToAnsi(value);
            else
              SetValue(record.*member, value);
          },
          rule.Field);
      return true;
    }
    return false;
  }

  // The lines up to the closing "|||" line, which is consumed too.
  std::string TakeMultiLineValue() {
    const size_t first = next_;
    while (next_ < lines_.size() && lines_[next_] != kMultiLineEnd) ++next_;
    // The text ended before the closing line. The record stays in the store with this field unset.
    if (next_ == lines_.size()) throw EListIndexError(static_cast<int64_t>(next_));
    std::vector<std::string_view> value(lines_.begin() + first, lines_.begin() + next_);
    ++next_;
    return JoinLines(value);
  }

  // Comma-separated; pieces that do not convert are skipped, duplicates kept.
  void AppendAllowedLCIDs(std::string_view value) {
    if (value.empty()) return;
    for (size_t start = 0;;) {
      // In "1033, 1045" the first comma is at 4, giving "1033"; the next piece starts at 5 and is
      // trimmed to "1045". For the last piece the count is huge and substr stops at the end.
      const size_t comma = value.find(',', start);
      int32_t lcid = 0;
      if (TryStrToInt(Trimmed(value.substr(start, comma - start)), lcid))
        store_.AllowedLCIDs.push_back(static_cast<uint32_t>(lcid));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }

  TLangStore& store_;
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  size_t lineNumber_ = 0;
  std::string block_;
};
}  // namespace

void TLangStore::LoadTextForm(std::string_view bytes, int* failedLine) {
  // Left in place, the mark would become part of the first key, and the first block header would
  // not be recognised.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // Made outside the try block so that the handler can still ask it for the line number.
  TTextFormReader reader(*this, bytes);
  try {
    reader.Run();
  } catch (...) {
    if (failedLine) *failedLine = static_cast<int>(reader.LineNumber());
    // Records read before the error stay in the store, so the index must cover them too.
    ReindexItems();
    throw;
  }
  // The counts are taken from the lists, as no header key carries them, and are set only when the
  // whole text was read.
  Head.ItemsDefsInStore = static_cast<uint32_t>(ItemsDef.size());
  Head.ItemsInStore = static_cast<uint32_t>(Items.size());
  Head.ItemsInAllowedLCIDList = static_cast<uint32_t>(AllowedLCIDs.size());
  ReindexItems();
}
