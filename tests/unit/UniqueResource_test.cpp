#include "platform/UniqueResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> closed;
struct TFakeTraits {
  using Type = int;
  static Type Invalid() { return -1; }
  static void Close(Type v) { closed.push_back(v); }
};
using TFake = TUniqueResource<TFakeTraits>;
}  // namespace

TEST(UniqueResource, ClosesEachValueExactlyOnce) {
  closed.clear();
  {
    TFake a(1);
    TFake b(std::move(a));
    EXPECT_FALSE(a.valid());
    TFake c(2);
    c = std::move(b);  // 2 closes, 1 moves over
    EXPECT_EQ(closed, std::vector<int>{2});
    c.reset(c.get());  // taking over its own value closes nothing
    EXPECT_EQ(closed, std::vector<int>{2});
    c.reset(3);  // 1 closes
    EXPECT_EQ(c.release(), 3);
    TFake invalid;
  }
  EXPECT_EQ(closed, (std::vector<int>{2, 1}));  // 3 was released, nothing closes an invalid one
}

namespace {
// A kind whose calls fail with either of two values, as kernel handles do.
struct TTwoNoneTraits {
  using Type = int;
  static Type Invalid() { return 0; }
  static bool Owns(Type v) { return v != 0 && v != -1; }
  static void Close(Type v) { closed.push_back(v); }
};
using TTwoNone = TUniqueResource<TTwoNoneTraits>;
}  // namespace

TEST(UniqueResource, EveryValueThatMeansNoneIsNeitherValidNorClosed) {
  closed.clear();
  {
    for (const int none : {0, -1}) {
      TTwoNone r(none);
      EXPECT_FALSE(r.valid()) << none;
      EXPECT_FALSE(r) << none;
    }
    TTwoNone r(-1);
    r.reset(5);  // replacing a none closes nothing
    EXPECT_TRUE(r.valid());
  }
  EXPECT_EQ(closed, std::vector<int>{5});
}
