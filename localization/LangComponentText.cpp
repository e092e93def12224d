/*
 * Puts a stored text and the current language's font charset into a component.
 */
#include "localization/LangStore.h"
#include "platform/TextUtils.h"

void TLangStore::SetText(IComponent& Comp, uint32_t TextID) const {
  // An explicit TextID wins over the Tag; with neither, identifier 0 itself is looked up.
  if (TextID == 0 && Comp.Tag() > 0) TextID = static_cast<uint32_t>(Comp.Tag());
  for (const TPublished font : {TPublished::Font, TPublished::FontValue})
    if (Comp.Publishes(font)) Comp.SetFontCharset(font, static_cast<uint8_t>(Charset()));
  const int i = FindItemIndexByIDLCID(TextID, CurrentLCID);
  const std::string text = i >= 0 ? SanitizeUtf8(Items[static_cast<size_t>(i)].LocalText) : MissingText(TextID);
  for (const TPublished property : {TPublished::Caption, TPublished::Text})
    if (Comp.Publishes(property)) Comp.SetString(property, text);
}
