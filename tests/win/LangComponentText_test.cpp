// SetText on real controls: the caption or text and the font's charset as
// the windows report them.
#include <gtest/gtest.h>
#include <windows.h>

#include "WinTestSupport.h"
#include "localization/LocaleTable.h"
#include "localization/Localization.h"
#include "platform/win32/Application.h"
#include "platform/win32/Controls.h"

namespace {
const TFormLayout kLayout{200, 100, L"Tahoma", -11};

TEST(LangComponentText, ALabelAndAnEditBoxGetTheirTextAndCharset) {
  Application.Initialize();
  TLangStore store(ShippedLocaleTable());
  store.Items = {{5, 1026, 65001, "Копиране", 0, 0, 0, 0}};
  store.ReindexItems();
  store.CurrentLCID = 1026;  // Bulgarian: code page 1251, charset 204
  TForm form(kLayout);
  TLabel label(form, {0, 0, 100, 20});
  TEdit edit(form, {0, 30, 100, 50});
  TProgressBar bar(form, {0, 60, 100, 80});
  edit.SetTag(5);

  store.SetText(label, 5);
  store.SetText(edit, 0);  // the Tag names the text
  store.SetText(bar, 5);   // publishes nothing: passed over
  EXPECT_EQ(label.Caption(), L"Копиране");
  EXPECT_EQ(edit.Text(), L"Копиране");
  EXPECT_EQ(FontCharset(label.Handle()), 204);
  EXPECT_EQ(FontCharset(edit.Handle()), 204);

  store.CurrentLCID = 1045;  // Polish: no text 5, charset 238
  store.SetText(edit, 7);
  EXPECT_EQ(edit.Text(), L"0000000007");
  EXPECT_EQ(FontCharset(edit.Handle()), 238);
}
}  // namespace
