#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/Exceptions.h"
#include "tests/unit/LangTestImage.h"

namespace {
// A component that publishes what it is told to and records what it gets.
class TFakeComponent : public IComponent {
public:
  explicit TFakeComponent(std::set<TPublished> published, intptr_t tag = 0)
      : published_(std::move(published)), tag_(tag) {}

  intptr_t Tag() const override { return tag_; }
  bool Publishes(TPublished property) const override { return published_.contains(property); }
  void SetFontCharset(TPublished font, uint8_t charset) override { charsets[font] = charset; }
  void SetString(TPublished property, const std::string& value) override { strings[property] = value; }

  std::map<TPublished, int> charsets;
  std::map<TPublished, std::string> strings;

private:
  std::set<TPublished> published_;
  intptr_t tag_;
};

using enum TPublished;

class LangComponentText : public testing::Test {
protected:
  LangComponentText() : store_(locale_) {
    store_.Items = {MakeItem(10, 0x0402, "десет"), MakeItem(11, FallbackLCID, "eleven")};
    store_.ReindexItems();
    store_.CurrentLCID = 0x0402;  // Bulgarian: code page 1251, charset 204
  }

  const TLocaleTable locale_{0x0809, TestLocaleRows()};
  TLangStore store_;
};

TEST_F(LangComponentText, EachPublishedPropertyIsSetWithOrWithoutAFont) {
  const struct {
    const char* Name;
    std::set<TPublished> Published;
    std::map<TPublished, int> Charsets;
    std::map<TPublished, std::string> Strings;
  } cases[] = {
      {"a label", {Font, Caption}, {{Font, 204}}, {{Caption, "десет"}}},
      {"an edit box", {Font, Text}, {{Font, 204}}, {{Text, "десет"}}},
      {"all four",
       {Font, FontValue, Caption, Text},
       {{Font, 204}, {FontValue, 204}},
       {{Caption, "десет"}, {Text, "десет"}}},
      {"only the second font", {FontValue, Caption}, {{FontValue, 204}}, {{Caption, "десет"}}},
      {"no font still gets its caption", {Caption}, {}, {{Caption, "десет"}}},
      {"a font and no text", {Font}, {{Font, 204}}, {}},
      {"nothing published", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TFakeComponent component(c.Published);
    store_.SetText(component, 10);
    EXPECT_EQ(component.charsets, c.Charsets);
    EXPECT_EQ(component.strings, c.Strings);
  }
}

TEST_F(LangComponentText, TheTextComesFromTheCurrentLanguageOrTheTag) {
  const struct {
    intptr_t Tag;
    uint32_t TextID;
    const char* Expected;
  } cases[] = {
      {0, 10, "десет"},
      {10, 0, "десет"},             // the Tag stands in for a missing identifier
      {11, 10, "десет"},            // but not for a given one
      {-10, 0, "0000000000"},       // a negative Tag is no identifier
      {0, 11, "0000000011"},        // no fallback to English, unlike Text
      {0, 7, "0000000007"},
      {0, 4294967295u, "-0000000001"},
  };
  for (const auto& c : cases) {
    TFakeComponent component({Caption}, c.Tag);
    store_.SetText(component, c.TextID);
    EXPECT_EQ(component.strings[Caption], c.Expected) << c.Tag << " " << c.TextID;
  }
}

TEST_F(LangComponentText, ACharsetTheTableLacksAndAFailedQuery) {
  store_.CurrentLCID = 0x0804;  // code page 936: no charset, -1 as a font's byte takes it
  TFakeComponent font({Font});
  store_.SetText(font, 10);
  EXPECT_EQ(font.charsets[Font], 255);

  store_.CurrentLCID = 0x0C1A;  // no such locale: the code page query fails
  TFakeComponent label({Font, Caption});
  EXPECT_THROW(store_.SetText(label, 10), EConvertError);
  EXPECT_TRUE(label.strings.empty());
  TFakeComponent caption({Caption});  // never asks for the charset
  store_.SetText(caption, 10);
  EXPECT_EQ(caption.strings[Caption], "0000000010");
}
}  // namespace
