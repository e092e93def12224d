#include "version/Version.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TVersion V(uint16_t major, uint16_t minor, uint16_t patch, uint16_t build) {
  TVersion v;
  v.Major = major;
  v.Minor = minor;
  v.Patch = patch;
  v.Build = build;
  return v;
}
}  // namespace

// GoogleTest finds this by the argument's type and prints versions as text when a comparison
// fails.
void PrintTo(const TVersion& v, std::ostream* os) { *os << VersionToStr(v); }

TEST(Version, ParsesFromAPreset) {
  const TVersion preset = V(9, 9, 9, 9);
  const struct {
    std::string text;
    bool ok;
    // Numbers keep their low 16 bits: -1 gives 65535 and 70000 gives 70000 - 65536 = 4464. Both
    // $10 and 0x1 are read as hexadecimal.
    TVersion after;
  } cases[] = {
      {"6.0.1.5", true, V(6, 0, 1, 5)},
      {" 6 . 0 . 1 . 5 ", true, V(6, 0, 1, 5)},
      {"\"6\".\"0\".1.5", true, V(6, 0, 1, 5)},
      {"-1.70000.$10.0x1", true, V(65535, 4464, 16, 1)},
      {"1.2.3", false, preset},          // too few pieces: untouched
      {"1.2.3.4.5", false, preset},      // too many
      {"", false, preset},
      {"1.2.3.", false, V(1, 2, 3, 9)},  // empty last piece fails after three stores
      {"1.x.3.4", false, V(1, 9, 9, 9)},
      {"a.2.3.4", false, preset},
      {"1.2.3.4 ", true, V(1, 2, 3, 4)},
      {"1.2.3.99999999999", false, V(1, 2, 3, 9)},
      {std::string(100000, '7'), false, preset},
      {"1.2.3.\x01", false, preset},     // trailing control character is skipped: three pieces
  };
  for (const auto& c : cases) {
    TVersion v = preset;
    EXPECT_EQ(TryStrToVersion(c.text, v), c.ok) << c.text.substr(0, 40);
    EXPECT_EQ(v, c.after) << c.text.substr(0, 40);
    // StrToVersion reports no result, yet must leave the same fields behind, failed input
    // included.
    TVersion w = preset;
    StrToVersion(c.text, w);
    EXPECT_EQ(w, c.after);
  }
}

TEST(Version, FormatsMajorFirstUnsigned) {
  EXPECT_EQ(VersionToStr(V(6, 0, 1, 5)), "6.0.1.5");
  EXPECT_EQ(VersionToStr(V(65535, 0, 0, 65535)), "65535.0.0.65535");
  EXPECT_EQ(VersionToStr(TVersion{}), "0.0.0.0");
}
