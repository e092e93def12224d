/*
 * Converts a TVersion to dotted text and back, with the text running from Major to Build, the
 * reverse of the fields' order in memory.
 */
#include "Version.h"

#include <cstddef>

#include "platform/DelimitedText.h"
#include "platform/IntConvert.h"

bool TryStrToVersion(std::string_view text, TVersion& v) {
  const auto pieces = SplitDelimitedText(text, '.');
  if (pieces.size() != 4) return false;
  uint16_t* const fields[] = {&v.Major, &v.Minor, &v.Patch, &v.Build};
  for (size_t i = 0; i < 4; ++i) {
    int32_t value = 0;
    // Earlier fields are already stored here: if the third piece fails, Major and Minor are new
    // while Patch and Build keep their old values.
    if (!TryStrToInt(pieces[i], value)) return false;
    *fields[i] = static_cast<uint16_t>(value);
  }
  return true;
}

void StrToVersion(std::string_view text, TVersion& v) { TryStrToVersion(text, v); }

std::string VersionToStr(const TVersion& v) {
  return std::to_string(v.Major) + '.' + std::to_string(v.Minor) + '.' + std::to_string(v.Patch) + '.' +
         std::to_string(v.Build);
}
