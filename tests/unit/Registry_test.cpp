/*
 * Tests how ReadBinaryData and ReadString treat the stored type, length and content of a registry
 * value. The values sit in a TFakeKey in memory, so the real registry plays no part. A table row
 * gives the stored value and what the read must do: return data, leave the caller's buffer or text
 * empty-handed, or raise ERegistryException. A value that is absent is an ordinary result, while
 * one of a refused type is an error.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include "FakeRegistry.h"
#include "platform/Exceptions.h"

namespace {
// The numbers Windows gives REG_NONE, REG_MULTI_SZ and REG_QWORD.
constexpr uint32_t kNoneType = 0, kMultiStringType = 7, kInt64Type = 11;

// Stores a 32-bit number under the name, which ReadString refuses, and hands back the text of the
// exception. If nothing is raised, "no error" makes the caller's comparison fail.
std::string InvalidTypeMessage(std::u16string_view name) {
  TFakeKey key;
  key.Values[std::u16string(name)] = RegBytes({1, 2, 3, 4}, RegIntegerType);
  try {
    ReadString(key, name);
  } catch (const ERegistryException& e) {
    return e.what();
  }
  return "no error";
}

TEST(Registry, ReadBinaryDataTakesBytesOfAnyTypeButStringsAndNumbersWhenTheyFit) {
  const struct {
    const char* what;
    TRegistryValue value;
    bool raises;
    std::vector<uint8_t> buffer;  // after the read, from 4 bytes of 0xEE
  } cases[] = {
      {"absent", {}, false, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"empty", RegBytes({}), false, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"shorter", RegBytes({1, 2, 3}), false, {1, 2, 3, 0xEE}},
      {"exact", RegBytes({1, 2, 3, 4}), false, {1, 2, 3, 4}},
      {"no type", RegBytes({1, 2, 3, 4}, kNoneType), false, {1, 2, 3, 4}},
      {"multi-string", RegBytes({1, 0, 0, 0}, kMultiStringType), false, {1, 0, 0, 0}},
      {"64-bit number", RegBytes({1, 2}, kInt64Type), false, {1, 2, 0xEE, 0xEE}},
      {"one byte too long", RegBytes({1, 2, 3, 4, 5}), true, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"string", RegText(u"x"), true, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"expandable string", RegText(u"x", RegExpandStringType), true, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"32-bit number", RegBytes({1, 0, 0, 0}, RegIntegerType), true, {0xEE, 0xEE, 0xEE, 0xEE}},
  };
  for (const auto& c : cases) {
    TFakeKey key;
    // The "absent" row leaves the key without the value; the "empty" row stores one of zero bytes.
    // Both must read as nothing.
    if (c.value.Exists) key.Values[u"TZI"] = c.value;
    // The filler shows which bytes a read wrote: three stored bytes must leave the fourth at 0xEE.
    std::vector<uint8_t> buffer(4, 0xEE);
    if (c.raises) {
      EXPECT_THROW(ReadBinaryData(key, u"TZI", buffer), ERegistryException) << c.what;
    } else {
      EXPECT_EQ(ReadBinaryData(key, u"TZI", buffer), c.value.Data.size()) << c.what;
    }
    // Compared after a raise as well: five bytes for a buffer of four must leave it untouched, not
    // filled with the first four.
    EXPECT_EQ(buffer, c.buffer) << c.what;
  }
}

// The type is judged before the content, so an empty binary value raises while an empty string
// gives "". Bytes pair up into UTF-16 units, low byte first; in 'a', 0, 'b' the last byte has no
// partner and is dropped.
TEST(Registry, ReadStringStopsAtTheFirstNulAndTakesOnlyStrings) {
  const struct {
    const char* what;
    TRegistryValue value;
    bool raises;
    std::u16string text;
  } cases[] = {
      {"absent", {}, false, u""},
      {"plain", RegText(u"Std"), false, u"Std"},
      {"expandable", RegText(u"%x%", RegExpandStringType), false, u"%x%"},
      {"non-ASCII", RegText(u"\u015Aroda \U0001F600"), false, u"\u015Aroda \U0001F600"},
      {"no NUL", RegBytes({'a', 0, 'b', 0}, RegStringType), false, u"ab"},
      {"odd last byte", RegBytes({'a', 0, 'b'}, RegStringType), false, u"a"},
      {"text after a NUL", RegBytes({'a', 0, 0, 0, 'b', 0}, RegStringType), false, u"a"},
      {"empty", RegBytes({}, RegStringType), false, u""},
      {"binary", RegBytes({'a', 0}), true, u""},
      {"empty binary", RegBytes({}), true, u""},
      {"32-bit number", RegBytes({1, 0, 0, 0}, RegIntegerType), true, u""},
      {"multi-string", RegBytes({'a', 0, 0, 0, 0, 0}, kMultiStringType), true, u""},
  };
  for (const auto& c : cases) {
    TFakeKey key;
    if (c.value.Exists) key.Values[u"Std"] = c.value;
    if (c.raises)
      EXPECT_THROW(ReadString(key, u"Std"), ERegistryException) << c.what;
    else
      EXPECT_EQ(ReadString(key, u"Std"), c.text) << c.what;
  }
}

TEST(Registry, TheErrorNamesTheValue) {
  EXPECT_EQ(InvalidTypeMessage(u"Display"), "Invalid data type for 'Display'");
  // The name arrives as UTF-16 and appears in the message as UTF-8: U+00E4 becomes the bytes C3
  // A4.
  EXPECT_EQ(InvalidTypeMessage(u"Zeit \u00E4"), "Invalid data type for 'Zeit \xC3\xA4'");
}
}  // namespace
