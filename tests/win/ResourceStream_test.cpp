/*
 * Reads embedded resources through a stream with a position, checking sizes, the move forward on
 * each read and the refusal to read past the end. It also checks the error for ids that do not
 * exist.
 */
#include "platform/win32/ResourceStream.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "fixtures/FixtureResources.h"
#include "platform/Exceptions.h"

TEST(ResourceStream, ReadsTheBytesInPlaceAndStopsAtTheEnd) {
  TResourceStream resource(GetModuleHandleW(nullptr), kResource131073, RT_RCDATA);
  ASSERT_EQ(resource.Size(), 131073u);
  const auto first = resource.Read(131072);
  EXPECT_EQ(resource.Position(), 131072u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data()), 7), "Orvel7.");
  // One byte is left, 131073 - 131072, so asking for two must fail as a whole rather than return a
  // short result.
  EXPECT_THROW(resource.Read(2), EReadError);
  EXPECT_EQ(resource.Position(), 131072u);  // a failed read moves nothing
  EXPECT_EQ(resource.Read(1).size(), 1u);
  EXPECT_EQ(resource.Read(0).size(), 0u);
}

TEST(ResourceStream, AMissingResourceIsNamedInTheError) {
  // 70000 does not fit in 16 bits and -1 is negative; the message must still show the number as
  // given, not a truncated 4464 or 65535.
  const struct {
    int32_t id;
    const char* message;
  } cases[] = {{7999, "Resource 7999 not found"}, {70000, "Resource 70000 not found"}, {-1, "Resource -1 not found"}};
  for (const auto& c : cases) {
    try {
      TResourceStream resource(GetModuleHandleW(nullptr), c.id, RT_RCDATA);
      ADD_FAILURE() << c.id << " was found";
    } catch (const EResNotFound& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}
