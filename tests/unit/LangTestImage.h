/*
 * Supplies the data the localization tests share: a store image in bytes, the same content as
 * records, and a small locale table. TImageBuilder collects plain bytes through chained calls, the
 * Add functions append one record each, SampleImage puts them together, and Enciphered returns the
 * bytes a loader is given. SampleHeader, SampleDefinition and SampleItems restate that content by
 * hand, so a change to SampleImage has to be made there too.
 */
#pragma once
// Store images built byte by byte from the layout tables, enciphered by the
// documented formula with the image constants, so the reader and writer are
// checked against bytes that neither of them produced.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "localization/LangImageConstants.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"

class TImageBuilder {
public:
  // The number writers copy a value as it lies in memory, so the bytes follow the byte order of
  // the machine running the tests.
  TImageBuilder& U8(uint8_t v) { return Raw(&v, 1); }
  TImageBuilder& U16(uint16_t v) { return Raw(&v, 2); }
  TImageBuilder& U32(uint32_t v) { return Raw(&v, 4); }
  TImageBuilder& F64(double v) { return Raw(&v, 8); }
  // Takes the parts in reading order and stores them in reverse: Ver(6, 0, 1, 5) writes 5, 1, 0,
  // 6, the order in which TVersion lists them.
  TImageBuilder& Ver(uint16_t major, uint16_t minor, uint16_t patch, uint16_t build) {
    return U16(build).U16(patch).U16(minor).U16(major);
  }
  // A 32-bit length, then the bytes without a terminator, so a string may hold zero bytes.
  TImageBuilder& Str(const std::string& bytes) {
    U32(static_cast<uint32_t>(bytes.size()));
    return Raw(bytes.data(), bytes.size());
  }
  TImageBuilder& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    plain_.insert(plain_.end(), b, b + n);
    return *this;
  }
  // Remembers where the next field starts.
  TImageBuilder& Mark(const std::string& name) {
    // The offset counts plain bytes. It is equally valid in the enciphered image, because the
    // cipher replaces byte for byte. Using a name again overwrites its earlier offset.
    marks_[name] = plain_.size();
    return *this;
  }

  // An unknown name throws std::out_of_range instead of giving offset 0.
  size_t MarkOf(const std::string& name) const { return marks_.at(name); }
  const std::vector<uint8_t>& Plain() const { return plain_; }

  std::vector<uint8_t> Enciphered() const {
    // Works on a copy, so Plain can still be read and the builder extended afterwards.
    std::vector<uint8_t> out = plain_;
    uint32_t key = kStoreInitialKey;
    for (auto& b : out) {
      b = static_cast<uint8_t>(b ^ (key >> 8));
      // Feeds the enciphered byte back into the key, so this has to follow the line above, and a
      // change to one byte alters the key for those after it. The mask keeps the key to 16 bits,
      // of which the next step uses the upper eight.
      key = ((key + b) * kStoreKeyMultiplier + kStoreKeyAddend) & 0xFFFF;
    }
    return out;
  }

private:
  std::vector<uint8_t> plain_;
  std::map<std::string, size_t> marks_;
};

// A header (offset table order) with the given counts and 64 reserved bytes 0..63.
inline void AddHeader(TImageBuilder& b, const std::string& appName, uint32_t allowed, uint32_t defs,
                      uint32_t items) {
  b.Mark("header").U32(0xA1B2C3D4).Str(appName).Ver(6, 0, 1, 5).F64(44000.5).U32(2057).Ver(1, 2, 3, 4);
  b.F64(44001.25).U32(1033).Ver(1, 2, 3, 5).Ver(1, 0, 0, 0).Ver(1, 0, 65535, 65535);
  b.F64(29200.0).F64(40150.0).U8(1).Ver(6, 0, 0, 0).Ver(6, 9, 9, 9);
  // The counts are written as given and not checked against anything. A caller has to append as
  // many languages, definitions and items, in this order, or can give other numbers to build an
  // image that does not add up.
  b.U32(allowed).U32(defs).U32(items);
  for (uint8_t i = 0; i < 64; ++i) b.U8(i);
}

inline void AddItem(TImageBuilder& b, const std::string& mark, uint32_t id, uint32_t lcid,
                    const std::string& text) {
  // After the text come ReadOnly 1, Hidden 0, the edit time and ClientLCID, which repeats the
  // item's language.
  b.Mark(mark).U32(id).U32(lcid).U32(65001).Str(text).U8(1).U8(0).F64(44002.75).U32(lcid);
}

inline void AddDefinition(TImageBuilder& b, const std::string& mark, uint32_t id) {
  b.Mark(mark).U32(0x11111111).U32(id).F64(44003.0).U8(1).U8(1).Str("mask").U32(7).U32(80);
  b.U32(2057).U32(1252).U32(3).Str("").Str("a comment").U32(0xFFFFFFFF).U32(0);
}

// Two allowed languages, one definition, four items; the third item's text
// holds a zero byte and the fourth's is empty.
inline TImageBuilder SampleImage() {
  TImageBuilder b;
  // The counts 2, 1 and 4 have to match the records appended below.
  AddHeader(b, "Orvel", 2, 1, 4);
  b.Mark("allowed").U32(2057).U32(1031);
  AddDefinition(b, "def0", 100);
  AddItem(b, "item0", 100, 2057, "Hello");
  AddItem(b, "item1", 100, 1031, "Hallo \xC3\xBC");
  // The explicit length keeps the zero byte and the "cd" after it; a plain literal would end at
  // "ab".
  AddItem(b, "item2", 200, 2057, std::string("ab\0cd", 5));
  AddItem(b, "item3", 300, 2057, "");
  b.Mark("end").U32(kStoreEndCheck);
  return b;
}

// What SampleImage holds, as records.
inline TInfoHeader SampleHeader() {
  TInfoHeader h;
  h.RandomSeed = 0xA1B2C3D4;
  h.ApplicationName = "Orvel";
  h.ApplicationVersion = {5, 1, 0, 6};
  h.CreationTime = 44000.5;
  h.CreatedInLCID = 2057;
  h.CreatedOnToolVer = {4, 3, 2, 1};
  h.LastSavedTime = 44001.25;
  h.LastEditedInLCID = 1033;
  h.LastEditedOnToolVer = {5, 3, 2, 1};
  h.DesignedForMinToolVer = {0, 0, 0, 1};
  h.DesignedForMaxToolVer = {65535, 65535, 0, 1};
  h.MinEditDatePermission = 29200.0;
  h.MaxEditDatePermission = 40150.0;
  h.AllowUseInApp = 1;
  h.MinVerOfApp = {0, 0, 0, 6};
  h.MaxVerOfApp = {9, 9, 9, 6};
  h.ItemsInAllowedLCIDList = 2;
  h.ItemsDefsInStore = 1;
  h.ItemsInStore = 4;
  for (uint8_t i = 0; i < 64; ++i) h.Reserved[i] = i;
  return h;
}

inline TLangItemDefinitionRecord SampleDefinition() {
  // Filled by position, so the values depend on the order of the record's fields.
  return {0x11111111, 100, 44003.0, 1, 1, "mask", 7, 80, 2057, 1252, 3, "", "a comment", 0xFFFFFFFF, 0};
}

inline std::vector<TLangItemRecord> SampleItems() {
  const auto item = [](uint32_t id, uint32_t lcid, std::string text) {
    return TLangItemRecord{id, lcid, 65001, std::move(text), 1, 0, 44002.75, lcid};
  };
  // The third text is stored as five bytes but expected as "ab": what follows the zero byte is not
  // part of the text read.
  return {item(100, 2057, "Hello"), item(100, 1031, "Hallo \xC3\xBC"), item(200, 2057, "ab"),
          item(300, 2057, "")};
}

// An item with only these fields set.
inline TLangItemRecord MakeItem(uint32_t id, uint32_t lcid, std::string text = "", double lastEdit = 0) {
  TLangItemRecord item;
  item.ItemID = id;
  item.ItemLCID = lcid;
  item.LocalText = std::move(text);
  item.LastEditTime = lastEdit;
  return item;
}

// A few locales of Windows, enough for the choice and the language list.
inline std::vector<TLocaleRow> TestLocaleRows() {
  // Languages repeat across countries, such as German in three of them, so a choice by language
  // has several candidates. Some fields are left empty on purpose to be met by the tests: the
  // native name for Arabic and Hindi, the country for Polish. The French name is split into two
  // literals because "\xA7" followed by "a" would be read as one longer hex escape.
  return {
      {0x0407, "German", "Germany", "Deutsch", "1252"},
      {0x0807, "German", "Switzerland", "Deutsch", "1252"},
      {0x0C07, "German", "Austria", "Deutsch", "1252"},
      {0x040C, "French", "France",
       "fran\xC3\xA7"
       "ais",
       "1252"},
      {0x100C, "French", "Switzerland",
       "fran\xC3\xA7"
       "ais",
       "1252"},
      {0x0417, "Romansh", "Switzerland", "Rumantsch", "1252"},
      {0x0809, "English", "United Kingdom", "English", "1252"},
      {0x0409, "English", "United States", "English", "1252"},
      {0x0402, "Bulgarian", "Bulgaria",
       "\xD0\xB1\xD1\x8A\xD0\xBB\xD0\xB3\xD0\xB0\xD1\x80\xD1\x81\xD0\xBA\xD0\xB8", "1251"},
      {0x0804, "Chinese", "People's Republic of China", "\xE4\xB8\xAD\xE6\x96\x87", "936"},
      {0x0401, "Arabic", "Saudi Arabia", "", "1256"},
      {0x0408, "Greek", "Greece", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", "1253"},
      {0x0415, "Polish", "", "polski", "1250"},
      {0x0439, "Hindi", "India", "", "0"},
  };
}
