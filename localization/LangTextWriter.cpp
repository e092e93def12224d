/*
 * Builds the text form of a store in one string: the header block, then each definition, then each
 * item. The Write functions fix the order of keys and choose a writer method by the kind of value;
 * those methods append lines and report through warn what will not read back the same. Block must
 * come first for each record, since it also sets the name that warnings carry. Keys and their
 * one-line or multi-line shape must match the reader's tables.
 */
#include <cstdio>

#include "localization/LangStore.h"
#include "localization/LangTextForm.h"

namespace {
class TTextFormWriter {
public:
  // Keeps a reference to warn, which must outlive the writer. An empty function is allowed and
  // silences the warnings.
  TTextFormWriter(const std::function<void(const std::string&)>& warn) : warn_(warn) {}

  void Block(std::string_view name, std::string where) {
    // A blank line between blocks, but none at the top, so the text begins with the signature
    // IsTextLangFile looks for. The reader skips it as a line without a key.
    if (!text_.empty()) text_ += kLineBreak;
    Line(kBlockNameKey, name);
    where_ = std::move(where);
  }

  // Integers go out signed, the form the reader's conversion takes back.
  void Int(std::string_view key, uint32_t value) { Line(key, std::to_string(static_cast<int32_t>(value))); }
  void Version(std::string_view key, const TVersion& value) { Line(key, VersionToStr(value)); }

  void Time(std::string_view key, TDateTime value) {
    // With no text the key is not written at all, so the reader leaves that field untouched.
    if (const auto text = StoreDateTimeToStr(value)) return Line(key, *text);
    Warn(key, "holds a date-time outside years 1 to 9999 and is left out");
  }

  // Cut at a line break: what follows would be read as lines of their own.
  void OneLine(std::string_view key, const std::string& value) {
    const size_t end = value.find_first_of("\r\n");
    if (end != std::string::npos) Warn(key, "holds a line break and is cut there");
    // Without a break, end is npos and substr takes the whole value.
    Line(key, std::string_view(value).substr(0, end));
  }

  void MultiLine(std::string_view key, const std::string& value) {
    if (!MultiLineKeeps(value))
      Warn(key, "holds line breaks or a \"|||\" line that do not read back the same");
    // The key's line stays empty and the value starts below it: "a\r\nb" under LocalText goes out
    // as "LocalText=", "a", "b" and "|||". The value is written even after a warning.
    Line(key, "");
    text_ += value;
    text_ += kLineBreak;
    text_ += kMultiLineEnd;
    text_ += kLineBreak;
  }

  // Moves the text out, so it can be called only on a writer that is being given up.
  std::string Text() && { return std::move(text_); }

private:
  void Line(std::string_view key, std::string_view value) {
    text_.append(key).append("=").append(value).append(kLineBreak);
  }

  // Whether reading the value back, CR LF between its lines, gives it again.
  static bool MultiLineKeeps(const std::string& value) {
    // The added break stands for the one MultiLine writes after the value. With it, "a\r\n" splits
    // into "a" and "", which join to "a\r\n" again, while "a\nb" comes back as "a\r\nb" and fails
    // the test.
    const std::string written = value + std::string(kLineBreak);
    const auto lines = SplitLines(written);
    for (const auto line : lines)
      if (line == kMultiLineEnd) return false;
    return JoinLines(lines) == value;
  }

  void Warn(std::string_view key, const std::string& what) {
    if (warn_) warn_(where_ + " " + std::string(key) + " " + what);
  }

  const std::function<void(const std::string&)>& warn_;
  std::string text_;
  std::string where_;
};

// Numbers go out signed, as in Int: 1033 and 4294967295 give "1033,-1", which the reader casts
// back to the same values.
std::string AllowedList(const std::vector<uint32_t>& lcids) {
  std::string list;
  for (const uint32_t lcid : lcids) {
    if (!list.empty()) list += ',';
    list += std::to_string(static_cast<int32_t>(lcid));
  }
  return list;
}

// ANSI byte strings are in the system's code page; the file is UTF-8.
void WriteHeader(TTextFormWriter& w, const TInfoHeader& h, const std::vector<uint32_t>& allowed,
                 const ILocaleQueries& locale) {
  w.Block(kHeaderBlock, "Header");
  w.OneLine("ApplicationName", locale.AnsiToUtf8(h.ApplicationName));
  w.Version("ApplicationVersion", h.ApplicationVersion);
  w.Time("CreationTime", h.CreationTime);
  w.Int("CreatedInLCID", h.CreatedInLCID);
  w.Version("CreatedOnToolVer", h.CreatedOnToolVer);
  w.Time("LastSavedTime", h.LastSavedTime);
  w.Int("LastEditedInLCID", h.LastEditedInLCID);
  w.Version("LastEditedOnToolVer", h.LastEditedOnToolVer);
  w.Version("DesignedForMinToolVer", h.DesignedForMinToolVer);
  w.Version("DesignedForMaxToolVer", h.DesignedForMaxToolVer);
  w.Time("MinEditDatePermission", h.MinEditDatePermission);
  w.Time("MaxEditDatePermission", h.MaxEditDatePermission);
  w.Int("AllowUseInApp", h.AllowUseInApp);
  w.Version("MinVerOfApp", h.MinVerOfApp);
  w.Version("MaxVerOfApp", h.MaxVerOfApp);
  // An empty list needs no line, since the reader adds nothing for an empty value either.
  if (!allowed.empty()) w.OneLine("AllowedLCIDs", AllowedList(allowed));
}

void WriteDefinition(TTextFormWriter& w, const TLangItemDefinitionRecord& d, size_t n, const ILocaleQueries& locale) {
  // The number serves only the warnings; the block line itself holds just the block's name.
  w.Block(kItemDefBlock, "ItemDef " + std::to_string(n));
  w.Int("ID", d.ID);
  w.Time("CreationTime", d.CreationTime);
  w.Int("ReadOnly", d.ReadOnly);
  w.Int("Hidden", d.Hidden);
  w.OneLine("Mask", locale.AnsiToUtf8(d.Mask));
  w.Int("ParentID", d.ParentID);
  w.Int("MaxLength", d.MaxLength);
  w.Int("DescLCID", d.DescLCID);
  w.Int("DescLangAnsiCP", d.DescLangAnsiCP);
  w.Int("DescIntComponentType", d.DescIntComponentType);
  w.MultiLine("DescComponentType", locale.AnsiToUtf8(d.DescComponentType));
  w.MultiLine("DescComment", locale.AnsiToUtf8(d.DescComment));
  w.Int("Reserved1", d.Reserved1);
  w.Int("Reserved2", d.Reserved2);
}

// ItemAnsiCP comes after LocalText, which would otherwise set it to 65001.
void WriteItem(TTextFormWriter& w, const TLangItemRecord& item, size_t n) {
  w.Block(kItemBlock, "Item " + std::to_string(n));
  w.Int("ItemID", item.ItemID);
  w.Int("ItemLCID", item.ItemLCID);
  // Written without conversion, as the reader stores these bytes without conversion too.
  w.MultiLine("LocalText", item.LocalText);
  w.Int("ItemAnsiCP", item.ItemAnsiCP);
  w.Int("ReadOnly", item.ReadOnly);
  w.Int("Hidden", item.Hidden);
  w.Time("LastEditTime", item.LastEditTime);
  w.Int("ClientLCID", item.ClientLCID);
}
}  // namespace

std::string WriteTextForm(const TLangStore& store, const std::function<void(const std::string&)>& warn) {
  TTextFormWriter w(warn);
  WriteHeader(w, store.Head, store.AllowedLCIDs, store.Locale());
  // Records are numbered from 1 in warnings, hence i + 1.
  for (size_t i = 0; i < store.ItemsDef.size(); ++i) WriteDefinition(w, store.ItemsDef[i], i + 1, store.Locale());
  for (size_t i = 0; i < store.Items.size(); ++i) WriteItem(w, store.Items[i], i + 1);
  return std::move(w).Text();
}
