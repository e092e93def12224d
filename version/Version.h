#pragma once
// A four-part version number. The fields are laid out as in the store image:
// Build, Patch, Minor, Major, 8 bytes, Major last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TVersion {
  uint16_t Build = 0;
  uint16_t Patch = 0;
  uint16_t Minor = 0;
  uint16_t Major = 0;

  bool operator==(const TVersion&) const = default;
};
static_assert(sizeof(TVersion) == 8, "TVersion is stored as 8 bytes");
static_assert(offsetof(TVersion, Build) == 0 && offsetof(TVersion, Patch) == 2 &&
                  offsetof(TVersion, Minor) == 4 && offsetof(TVersion, Major) == 6,
              "TVersion is stored Build, Patch, Minor, Major");

// Parses "Major.Minor.Patch.Build". Exactly four delimited pieces are needed,
// else false with v untouched. Pieces convert in the order Major, Minor,
// Patch, Build, each storing its low 16 bits at once; the first piece that
// does not convert ends the parse with false, keeping what was stored.
bool TryStrToVersion(std::string_view text, TVersion& v);

// TryStrToVersion with its result ignored: v keeps its preset where the
// parse did not reach.
void StrToVersion(std::string_view text, TVersion& v);

// "%d.%d.%d.%d" of Major, Minor, Patch, Build.
std::string VersionToStr(const TVersion& v);
