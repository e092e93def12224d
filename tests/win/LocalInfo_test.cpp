// TLocalInfo over the platform: Wine's clock, its time-zone answers and the
// time-zone database in its registry. The groups named after a time zone or
// a locale run in their own CTest entries with TZ or LANG set.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "localization/win32/Win32LocalTimeSource.h"
#include "platform/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Registry.h"
#include "platform/TextUtils.h"

namespace {
const std::wstring kZonesKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";

TLocalInfo Info() { return TLocalInfo(Win32LocalTimeSource()); }

// The date-time of st, worked out through the platform's file time.
double DateTimeOf(const SYSTEMTIME& st) {
  FILETIME file;
  SystemTimeToFileTime(&st, &file);
  // The two halves are joined by shifting, since FILETIME is not guaranteed the alignment of a
  // 64-bit integer.
  const ULONGLONG ticks = ULONGLONG{file.dwHighDateTime} << 32 | file.dwLowDateTime;  // 100 ns since 1601
  constexpr double kTicksPerDay = 864e9, kDaysFrom1601To1899 = 109205;
  // Day 0 is 30 December 1899: midnight on the 31st is 109206 days after the start of 1601, which
  // gives 1.0.
  return static_cast<double>(ticks) / kTicksPerDay - kDaysFrom1601To1899;
}
constexpr double kMillisecondInDays = 1.0 / 86400000;

// The "Display" value of the zone that Wine chose for its TZ.
std::string DisplayOfWinesZone() {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  GetDynamicTimeZoneInformation(&zone);
  // Starts empty, so a zone without the value yields "", which the callers reject before
  // comparing.
  wchar_t display[256] = {};
  // The registry call counts bytes, not characters: 512 here.
  DWORD size = sizeof display;
  RegGetValueW(HKEY_LOCAL_MACHINE, (kZonesKey + L"\\" + zone.TimeZoneKeyName).c_str(), L"Display", RRF_RT_REG_SZ,
               nullptr, display, &size);
  return Narrow(display);
}

// A name that fills all 32 characters has no terminator, so the length is bounded.
std::string NameOf(const WCHAR (&name)[32]) { return Narrow(std::wstring_view(name, wcsnlen(name, 32))); }

TEST(LocalInfo, UtcTimeFollowsTheSystemClockWithMilliseconds) {
  const TLocalInfo info = Info();
  SYSTEMTIME before{}, after{};
  TDateTime now = 0;
  // Dropped milliseconds would put the answer before a clock reading that has some.
  for (int i = 0; i < 100 && before.wMilliseconds == 0; ++i) {
    // The first pass does not wait; later ones let the clock move on from a reading with zero
    // milliseconds.
    Sleep(i == 0 ? 0 : 1);
    GetSystemTime(&before);
    now = info.GetUTCTimeAsDateTime();
    GetSystemTime(&after);
  }
  ASSERT_NE(before.wMilliseconds, 0);
  // The answer must lie between the two clock readings. A tenth of a millisecond, about 1.2e-9
  // day, absorbs the rounding of the doubles yet still exposes lost milliseconds: a reading at
  // .250 answered as .000 falls far below the bound.
  EXPECT_GE(now, DateTimeOf(before) - kMillisecondInDays / 10);
  EXPECT_LE(now, DateTimeOf(after) + kMillisecondInDays / 10);
  // Bounds far apart would prove little, so the readings must be under a second apart.
  EXPECT_LT(DateTimeOf(after) - DateTimeOf(before), 1000 * kMillisecondInDays);
}

// Run under TZ=Europe/Warsaw only.
TEST(WarsawTime, NamesTheZoneAndThePeriodInForce) {
  const TLocalInfo info = Info();
  // Bias is what is added to local time to get UTC, so -60 means UTC+1. This stops the test early
  // if TZ was not set.
  ASSERT_EQ(info.TimeZone.Bias, -60);
  // A nonzero month means that the zone changes between standard and daylight time.
  ASSERT_NE(info.TimeZone.StandardDate.Month, 0);
  const std::string display = DisplayOfWinesZone();
  EXPECT_NE(display, "");
  EXPECT_EQ(info.GetTimeZoneName(info.TimeZone), display);

  TIME_ZONE_INFORMATION now{};
  const DWORD period = GetTimeZoneInformation(&now);
  // A zone with transitions reports one of these two; which one depends on the date of the run, so
  // the expected name is chosen from the platform's answer.
  ASSERT_TRUE(period == TIME_ZONE_ID_STANDARD || period == TIME_ZONE_ID_DAYLIGHT) << period;
  const std::string name = NameOf(period == TIME_ZONE_ID_STANDARD ? now.StandardName : now.DaylightName);
  EXPECT_NE(name, "");
  EXPECT_EQ(info.GetTransitionTimeName(), name);
}

// Run under TZ=UTC only.
TEST(UtcTime, NamesTheZoneButNoPeriod) {
  const TLocalInfo info = Info();
  ASSERT_EQ(info.TimeZone.Bias, 0);
  // Month 0 marks a zone without transitions, so there is a zone name to report but no period
  // name.
  ASSERT_EQ(info.TimeZone.StandardDate.Month, 0);
  const std::string display = DisplayOfWinesZone();
  EXPECT_NE(display, "");
  EXPECT_EQ(info.GetTimeZoneName(info.TimeZone), display);
  EXPECT_EQ(info.GetTransitionTimeName(), "");
}

// Zones planted in the test prefix's own database and removed afterwards.
class PlantedZones : public ::testing::Test {
protected:
  void TearDown() override {
    // RegDeleteKeyW removes a key with its values but not one with subkeys; planted zones have
    // none. TearDown also runs after a failed assertion.
    for (const auto& name : planted_) RegDeleteKeyW(HKEY_LOCAL_MACHINE, (kZonesKey + L"\\" + name).c_str());
  }

  // The type of TZI is a parameter so that a test can plant a zone whose rules have the wrong
  // type.
  void Plant(const std::wstring& name, DWORD tziType, const std::vector<BYTE>& tzi, const wchar_t* display) {
    HKEY created = nullptr;
    // A failed ASSERT leaves only this function, so callers must check HasFatalFailure before
    // going on.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kZonesKey + L"\\" + name).c_str(), 0, nullptr, 0, KEY_WRITE,
                              nullptr, &created, nullptr),
              ERROR_SUCCESS);
    const TRegKey key(created);
    // Recorded as soon as the key exists, so that it is removed even if a later step fails.
    planted_.push_back(name);
    SetString(key.get(), L"Std", kStd);
    SetString(key.get(), L"Dlt", kDlt);
    SetString(key.get(), L"Display", display);
    RegSetValueExW(key.get(), L"TZI", 0, tziType, tzi.data(), static_cast<DWORD>(tzi.size()));
  }

  // The position of a zone in the registry's order, as the platform lists it.
  static size_t PositionOf(const std::wstring& name) {
    // wchar_t is 16 bits on Windows, so the names convert unit by unit.
    const auto names = OpenKeyReadOnly(HKEY_LOCAL_MACHINE, std::u16string(kZonesKey.begin(), kZonesKey.end()))
                           ->SubKeyNames();
    // A name that is not listed gives the number of names, one past the last position.
    return std::find(names.begin(), names.end(), std::u16string(name.begin(), name.end())) - names.begin();
  }

  static TTimeZoneInformation Rules(int32_t bias) {
    TTimeZoneInformation zone;
    zone.Bias = bias;
    std::copy_n(kStd, wcslen(kStd), zone.StandardName.begin());
    std::copy_n(kDlt, wcslen(kDlt), zone.DaylightName.begin());
    return zone;
  }

  static std::vector<BYTE> TziOf(const TTimeZoneInformation& zone) {
    // The registry's TZI layout: three 4-byte biases, then two 16-byte dates at 12 and 28, 44
    // bytes in all. The zone names are not in it; they are separate values.
    std::vector<BYTE> tzi(44);
    std::memcpy(&tzi[0], &zone.Bias, 4);
    std::memcpy(&tzi[4], &zone.StandardBias, 4);
    std::memcpy(&tzi[8], &zone.DaylightBias, 4);
    std::memcpy(&tzi[12], &zone.StandardDate, 16);
    std::memcpy(&tzi[28], &zone.DaylightDate, 16);
    return tzi;
  }

  static constexpr const wchar_t* kStd = L"Orvel Planted Standard Time";
  static constexpr const wchar_t* kDlt = L"Orvel Planted Daylight Time";

private:
  static void SetString(HKEY key, const wchar_t* name, const wchar_t* text) {
    // The size is in bytes and includes the terminator: "Planted B" takes (9 + 1) * 2 = 20.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  }

  std::vector<std::wstring> planted_;
};

TEST_F(PlantedZones, FirstMatchWinsAndAWrongTypeRaises) {
  const TLocalInfo info = Info();
  // 777 minutes is UTC-12:57, an offset no real zone uses, so just the planted zones can match.
  const TTimeZoneInformation rules = Rules(777);
  // B is created before A, and both have the same rules, so the registry's order alone decides
  // which is found.
  Plant(L"~Orvel Planted B", REG_BINARY, TziOf(rules), L"Planted B");
  Plant(L"~Orvel Planted A", REG_BINARY, TziOf(rules), L"Planted A");
  const std::wstring bad = L"~Orvel Planted C";
  const std::wstring text = L"not rules";
  Plant(bad, REG_SZ, std::vector<BYTE>(reinterpret_cast<const BYTE*>(text.c_str()),
                                       reinterpret_cast<const BYTE*>(text.c_str() + text.size() + 1)),
        L"Planted C");
  ASSERT_FALSE(HasFatalFailure());

  const size_t a = PositionOf(L"~Orvel Planted A"), b = PositionOf(L"~Orvel Planted B");
  // The bad zone must come after both good ones, or the first lookup would raise before reaching a
  // match.
  ASSERT_GT(PositionOf(bad), std::max(a, b));
  EXPECT_EQ(info.GetTimeZoneName(rules), a < b ? "Planted A" : "Planted B");
  try {
    // One minute off the planted rules, so the search passes A and B and gets to the bad zone.
    info.GetTimeZoneName(Rules(778));  // matches no zone before the bad one
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'TZI'");
  }
}

// Run under LANG=fi_FI.UTF-8 only, whose time separator is ".".
TEST(FinnishTime, UtcTextHasPointsBetweenTheTimePartsAndReadsBack) {
  const TLocalInfo info = Info();
  SYSTEMTIME before{}, after{};
  std::string text;
  for (int attempt = 0; attempt < 100; ++attempt) {  // until the clock stays in one second while the text is made
    GetSystemTime(&before);
    text = info.GetUTCTimeAsStr();
    GetSystemTime(&after);
    if (before.wSecond == after.wSecond) break;
  }
  // The loop can also end by running out of attempts, so the condition is checked again.
  ASSERT_EQ(before.wSecond, after.wSecond) << "the text took a second or more, 100 times over";
  char expected[32];
  std::snprintf(expected, sizeof expected, "%04u-%02u-%02u %02u.%02u.%02u", before.wYear, before.wMonth, before.wDay,
                before.wHour, before.wMinute, before.wSecond);
  EXPECT_EQ(text, expected);
  // The text carries whole seconds, so the milliseconds must go before the two are compared.
  before.wMilliseconds = 0;
  EXPECT_NEAR(StrToStoreDateTime(text), DateTimeOf(before), kMillisecondInDays / 10);
}
}  // namespace
