/*
 * Checks the percentage computed from bytes written and the gate that decides which percentages
 * reach the progress display. Shown drives one TProgressGate through a list of steps and collects
 * what its callback receives. While the gate is held, new percentages wait, and Release passes
 * them on in order.
 */
#include "extraction/ProgressGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Rounded down, and exact where the running count times 100 passes 32 bits.
TEST(CopyPercent, IsTheShareWrittenRoundedDown) {
  // A total of 0 gives 0 instead of a division by zero. 42949673 times 100 is 4294967300, just
  // past 32 bits; wrapped to 4, it would give 0 instead of 42.
  const struct {
    uint64_t written, total;
    int32_t percent;
  } cases[] = {
      {0, 0, 0},         {0, 3, 0},
      {1, 3, 33},        {2, 3, 66},
      {3, 3, 100},       {42949673, 100000000, 42},
      {4294967294u, 4294967295u, 99}, {4294967295u, 4294967295u, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyPercent(c.written, c.total), c.percent) << c.written << "/" << c.total;
}

namespace {
// One step of a run: 'h' Hold, 'r' Release, a number: Advance by that many
// bytes, '!' after it: the payload's last chunk.
std::vector<int32_t> Shown(uint64_t total, const std::vector<std::string>& steps) {
  std::vector<int32_t> shown;
  TProgressGate gate(total, [&](int32_t percent) { shown.push_back(percent); });
  // std::stoull stops at the first character that is no digit, so "197!" advances by 197 and the
  // '!' only marks the last chunk.
  for (const std::string& step : steps) {
    if (step == "h")
      gate.Hold();
    else if (step == "r")
      gate.Release();
    else
      gate.Advance(std::stoull(step), step.back() == '!');
  }
  return shown;
}
}  // namespace

TEST(ProgressGate, ShowsWhatTheBarWouldShowDifferentlyOnceTheNameIsCleared) {
  // With 200 bytes, the steps 1, 1, 1 make 0, 1 and 1 percent, and the repeat is dropped. A full
  // count before the last chunk shows 99, and the last chunk is reported even when its percentage
  // is unchanged.
  const struct {
    const char* what;
    uint64_t total;
    std::vector<std::string> steps;
    std::vector<int32_t> shown;
  } cases[] = {
      {"each change once", 200, {"1", "1", "1", "197!"}, {0, 1, 100}},
      {"100 only with the last chunk: empty files left", 100, {"50", "50", "0!"}, {50, 99, 100}},
      {"the last again", 0, {"0", "0!"}, {0, 0}},
      {"held until released, in order", 100, {"h", "10", "20", "r", "30", "40!"}, {10, 30, 60, 100}},
      {"a repeat dropped while held", 1000, {"h", "1", "1", "5", "r"}, {0}},
      {"never released: nothing", 100, {"10", "h", "20", "30"}, {10}},
      {"released twice: once", 100, {"h", "10", "r", "r", "h", "r"}, {10}},
      {"each entry held anew", 4, {"h", "1", "r", "h", "1", "1", "r", "h", "1!", "r"}, {25, 50, 75, 100}},
      {"an empty payload", 0, {"h", "0!", "r"}, {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.total, c.steps), c.shown) << c.what;
}
