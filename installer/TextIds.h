#pragma once
// Text identifiers of the messages the installer shows: the texts of the
// language store that it looks up. The language tool warns about a text under
// any other identifier, which nothing would ever show.
#include <array>
#include <cstdint>

constexpr uint32_t TextIdConfirmIntro = 1083833566;     // the target folder follows on the next line
constexpr uint32_t TextIdConfirmQuestion = 1658107828;
constexpr uint32_t TextIdInstallFailed = 1174317944;    // " (code)" follows
constexpr uint32_t TextIdInstallDone = 685903231;
constexpr uint32_t TextIdCopying = 41378447;
constexpr uint32_t TextIdCannotDelete = 1879813897;     // the file's path follows after a blank line

constexpr std::array<uint32_t, 6> ProgramTextIds{TextIdConfirmIntro, TextIdConfirmQuestion, TextIdInstallFailed,
                                                 TextIdInstallDone,  TextIdCopying,         TextIdCannotDelete};
