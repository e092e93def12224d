#pragma once
// What the language store needs of a user-interface component to give it a
// text, where there is no run-time type information to ask: its Tag and which
// of the properties the store sets it publishes. The Win32 controls implement
// it; a component that publishes none of them is simply passed over.
#include <cstdint>
#include <string>

enum class TPublished : uint8_t {
  Font,       // a font whose charset the store sets
  FontValue,  // a second font, for the values a component shows
  Caption,    // string properties, UTF-8 here
  Text,
};

class IComponent {
public:
  virtual intptr_t Tag() const = 0;
  virtual bool Publishes(TPublished property) const = 0;
  // Called only for a font property the component publishes.
  virtual void SetFontCharset(TPublished font, uint8_t charset) = 0;
  // Called only for a string property the component publishes.
  virtual void SetString(TPublished property, const std::string& value) = 0;

protected:
  ~IComponent() = default;
};
