/*
 * Checks how TLocalInfo turns the system's time zone record, the registry's zone database and the
 * clock into names and texts. TFakeTimeSource plays the platform: its public fields are what its
 * methods answer with, and the registry keys it opens are built from Zones. TLocalInfo goes on
 * asking the source it was given, so a test may change the source between calls and has to keep it
 * alive as long as the TLocalInfo; only the TimeZone member is fixed at creation. Most zones and
 * records looked up are CentralRules, either as it is or with a few fields altered through
 * Changed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeRegistry.h"
#include "localization/LangTextForm.h"
#include "localization/Localization.h"
#include "platform/Exceptions.h"

namespace {
const std::u16string kZonesPath = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";

// One subkey of the zone database: the name it is listed under and the values found when it is
// opened.
struct TZone {
  std::u16string Name;
  TFakeKey Key;
  // When false, the zone is still listed among the subkeys but opening it gives null, as for a key
  // that cannot be read.
  bool Opens = true;
};

class TFakeTimeSource final : public ILocalTimeSource {
public:
  // The one path at which the database answers. Moving it shows which path TLocalInfo asks for.
  std::u16string ZonesPath = kZonesPath;
  bool ZonesOpen = true;
  std::vector<TZone> Zones;
  uint32_t Platform = PlatformIdWin32NT;
  // The record and the return code are set apart, so a test can pair a complete record with an
  // answer that says the period is unknown or the call failed.
  TTimeZoneInformation Now;
  uint32_t NowAnswer = TimeZoneIdStandard;
  TSystemTime Clock;
  std::string Separator = ":";

  uint32_t TimeZoneInformation(TTimeZoneInformation& zone) const override {
    zone = Now;
    return NowAnswer;
  }
  TSystemTime SystemTime() const override { return Clock; }
  uint32_t PlatformId() const override { return Platform; }
  std::string TimeSeparator() const override { return Separator; }
  std::unique_ptr<IRegistryKey> OpenLocalMachineKey(std::u16string_view path) const override {
    if (path == ZonesPath && ZonesOpen) {
      auto zones = std::make_unique<TFakeKey>();
      // The subkeys are listed in the order of Zones, which decides the zone found when several
      // match.
      for (const auto& zone : Zones) zones->SubKeys.push_back(zone.Name);
      return zones;
    }
    // Hands out a copy of the key, so the caller owns what it gets and the zones stay as the test
    // set them.
    for (const auto& zone : Zones)
      if (zone.Opens && path == ZonesPath + u"\\" + zone.Name) return std::make_unique<TFakeKey>(zone.Key);
    return nullptr;
  }
};

// Fills the whole array first, so that nothing of a longer earlier name remains behind a shorter
// one. A name of 32 units or more fills the array and leaves no NUL; units past the 32nd are
// dropped.
void SetName(std::array<char16_t, 32>& field, std::u16string_view name) {
  field.fill(u'\0');
  std::copy(name.begin(), name.begin() + std::min(name.size(), field.size()), field.begin());
}

std::u16string NameOf(const std::array<char16_t, 32>& field) {
  const std::u16string_view all(field.data(), field.size());
  // Without a NUL, find gives npos and substr then takes all 32 units, so a full array is read
  // without running past its end.
  return std::u16string(all.substr(0, all.find(u'\0')));
}

// In the Windows record a bias is the minutes to add to local time to get UTC, so -60 lies one
// hour east, and the daylight bias of -60 adds a second hour in summer. Day 5 stands for the last
// such weekday of the month, not for the fifth day.
TTimeZoneInformation CentralRules() {
  TTimeZoneInformation zone;
  zone.Bias = -60;
  zone.StandardDate = {.Month = 10, .Day = 5, .Hour = 3};
  zone.DaylightBias = -60;
  zone.DaylightDate = {.Month = 3, .Day = 5, .Hour = 2};
  SetName(zone.StandardName, u"Orvel Standard Time");
  SetName(zone.DaylightName, u"Orvel Summer Time");
  return zone;
}

// The "TZI" value of a zone: three biases, then the two dates, little-endian.
std::vector<uint8_t> TziOf(const TTimeZoneInformation& zone) {
  // Grows to 44 bytes: three biases of 4 bytes and two dates of eight 2-byte fields. The tests on
  // wrong sizes count from that number.
  std::vector<uint8_t> bytes;
  const auto add = [&](uint32_t value, int size) {
    // Lowest byte first: the bias -60 is 0xFFFFFFC4 and becomes C4 FF FF FF.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  for (const int32_t bias : {zone.Bias, zone.StandardBias, zone.DaylightBias}) add(static_cast<uint32_t>(bias), 4);
  for (const TSystemTime& t : {zone.StandardDate, zone.DaylightDate})
    for (const uint16_t field : {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds})
      add(field, 2);
  return bytes;
}

// The key's values come from the same record a test later looks up, so an unaltered zone matches
// it.
TZone ZoneOf(std::u16string name, const TTimeZoneInformation& rules, std::u16string_view display) {
  TZone zone{std::move(name), {}};
  zone.Key.Values = {{u"TZI", RegBytes(TziOf(rules))},
                     {u"Std", RegText(NameOf(rules.StandardName))},
                     {u"Dlt", RegText(NameOf(rules.DaylightName))},
                     {u"Display", RegText(display)}};
  return zone;
}

using TChange = std::function<void(TTimeZoneInformation&)>;

// Works on a fresh CentralRules at each call, so no change leaks from one case into the next.
TTimeZoneInformation Changed(const TChange& change) {
  TTimeZoneInformation zone = CentralRules();
  change(zone);
  return zone;
}

// Exactly as long as the record's name field, so it is stored without a NUL; the 33 asserted below
// counts the literal's own terminator.
const std::u16string kLongName = u"Orvel Standard Time, 32 units ..";
static_assert(sizeof(u"Orvel Standard Time, 32 units ..") / sizeof(char16_t) == 33);

// A database in the registry's order, not sorted; the zones before "Zeta"
// carry its rules but must not match.
TFakeTimeSource Database() {
  TFakeTimeSource source;
  TZone noTzi = ZoneOf(u"No TZI", CentralRules(), u"No TZI");
  noTzi.Key.Values.erase(u"TZI");
  TZone shortTzi = ZoneOf(u"Short TZI", CentralRules(), u"Short TZI");
  // Leaves 43 of the 44 bytes. Such a zone is passed over without an error, unlike one with a byte
  // too many, which raises.
  shortTzi.Key.Values[u"TZI"].Data.pop_back();
  TZone closed = ZoneOf(u"Closed", CentralRules(), u"Closed");
  closed.Opens = false;
  const auto longName = [](std::u16string name) {
    return Changed([name](TTimeZoneInformation& z) {
      // A bias that no other zone here has, so a lookup with it can reach only "Longer" and
      // "Long".
      z.Bias = 330;
      SetName(z.StandardName, name);
    });
  };
  TZone longer = ZoneOf(u"Longer", longName(kLongName), u"Longer");
  // The registry's name has 33 units while the record holds the first 32. "Longer" is listed
  // before "Long", so comparing only the units that fit would find the wrong zone.
  longer.Key.Values[u"Std"] = RegText(kLongName + u"!");
  source.Zones = {std::move(noTzi),
                  std::move(shortTzi),
                  std::move(closed),
                  ZoneOf(u"Zeta", CentralRules(), u"(UTC+01:00) Zeta"),
                  ZoneOf(u"Alpha", CentralRules(), u"(UTC+01:00) Alpha"),
                  ZoneOf(u"Beta", Changed([](auto& z) { SetName(z.StandardName, u"Beta Standard Time"); }),
                         u"(UTC+01:00) Beta"),
                  std::move(longer),
                  ZoneOf(u"Long", longName(kLongName), u"(UTC+05:30) Long \u00E9")};
  return source;
}

// The seven are the three biases, the two dates and the two names. Apart from the long names, a
// case alters one field of the record, and an empty display name means that no zone matched.
TEST(LocalInfo, TimeZoneNameNeedsTheSevenTestsToPass) {
  const TFakeTimeSource source = Database();
  const TLocalInfo info(source);
  const struct {
    const char* what;
    TChange change;
    std::string display;
  } cases[] = {
      {"exact; the first match in the registry's order", [](auto&) {}, "(UTC+01:00) Zeta"},
      {"bias one minute off", [](auto& z) { z.Bias += 1; }, ""},
      {"standard bias", [](auto& z) { z.StandardBias = -1; }, ""},
      {"standard day of week", [](auto& z) { z.StandardDate.DayOfWeek = 1; }, ""},
      {"standard milliseconds", [](auto& z) { z.StandardDate.Milliseconds = 1; }, ""},
      {"daylight bias", [](auto& z) { z.DaylightBias = -59; }, ""},
      {"daylight hour", [](auto& z) { z.DaylightDate.Hour = 3; }, ""},
      {"standard name's case", [](auto& z) { SetName(z.StandardName, u"Orvel standard Time"); }, ""},
      {"daylight name", [](auto& z) { SetName(z.DaylightName, u"Orvel Summer Time "); }, ""},
      {"same rules, told apart by Std", [](auto& z) { SetName(z.StandardName, u"Beta Standard Time"); },
       "(UTC+01:00) Beta"},
      {"32 units without a NUL",
       [](auto& z) {
         z.Bias = 330;
         // All 32 units are compared although no NUL ends them, and the display name found comes
         // back as UTF-8.
         SetName(z.StandardName, kLongName);
       },
       "(UTC+05:30) Long \xC3\xA9"},
      {"31 of those units",
       [](auto& z) {
         z.Bias = 330;
         // One unit less puts a NUL in the last place, and the name is then a mere beginning of
         // the stored one, which does not count as a match.
         SetName(z.StandardName, kLongName.substr(0, 31));
       },
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(info.GetTimeZoneName(Changed(c.change)), c.display) << c.what;
}

TEST(LocalInfo, TimeZoneNameRaisesForValuesOfTheWrongType) {
  // Four bytes of the integer type, a wrong type for each of the values it is put in.
  const TRegistryValue number = RegBytes({1, 0, 0, 0}, RegIntegerType);
  // The two cases with an empty result show the order of the tests: Std is read only once the
  // rules agree, and Dlt only once Std agrees, so a value of the wrong type there goes unnoticed.
  // A TZI of type 0 with its 44 bytes is accepted.
  const struct {
    const char* what;
    std::function<void(TFakeKey&)> change;
    TChange record;
    std::string result;  // the display name, or the error's message
  } cases[] = {
      {"TZI a string", [](auto& k) { k.Values[u"TZI"] = RegText(u"x"); }, {}, "Invalid data type for 'TZI'"},
      {"TZI expandable", [](auto& k) { k.Values[u"TZI"].Type = RegExpandStringType; }, {},
       "Invalid data type for 'TZI'"},
      {"TZI a number", [&](auto& k) { k.Values[u"TZI"] = number; }, {}, "Invalid data type for 'TZI'"},
      {"TZI 45 bytes", [](auto& k) { k.Values[u"TZI"].Data.push_back(0); }, {}, "Invalid data type for 'TZI'"},
      {"TZI of no type", [](auto& k) { k.Values[u"TZI"].Type = 0; }, {}, "Planted"},
      {"Std a number", [&](auto& k) { k.Values[u"Std"] = number; }, {}, "Invalid data type for 'Std'"},
      {"Dlt binary", [](auto& k) { k.Values[u"Dlt"].Type = RegBinaryType; }, {}, "Invalid data type for 'Dlt'"},
      {"Display binary", [](auto& k) { k.Values[u"Display"].Type = RegBinaryType; }, {},
       "Invalid data type for 'Display'"},
      {"Std a number, rules differ", [&](auto& k) { k.Values[u"Std"] = number; },
       [](auto& z) { z.Bias = 0; }, ""},
      {"Dlt a number, Std differs", [&](auto& k) { k.Values[u"Dlt"] = number; },
       [](auto& z) { SetName(z.StandardName, u"Other"); }, ""},
      {"names absent read as empty", [](auto& k) {
         // With both values gone, the zone can match only a record whose names are empty too,
         // which the record change below provides.
         k.Values.erase(u"Std");
         k.Values.erase(u"Dlt");
       },
       [](auto& z) {
         z.StandardName.fill(0);
         z.DaylightName.fill(0);
       },
       "Planted"},
  };
  for (const auto& c : cases) {
    TFakeTimeSource source;
    // A later zone that would match shows that an error ends the search.
    source.Zones = {ZoneOf(u"Planted", CentralRules(), u"Planted"), ZoneOf(u"Later", CentralRules(), u"Later")};
    c.change(source.Zones[0].Key);
    // A case that leaves the record's change empty looks up CentralRules itself; calling the empty
    // function would throw.
    const TTimeZoneInformation record = c.record ? Changed(c.record) : CentralRules();
    std::string result;
    try {
      result = TLocalInfo(source).GetTimeZoneName(record);
    } catch (const ERegistryException& e) {
      result = e.what();
    }
    EXPECT_EQ(result, c.result) << c.what;
  }
}

// Whatever type and size a value has, the answer is a name, the empty text
// or the reader's error; the sanitizers see every read.
TEST(LocalInfo, TimeZoneNameSurvivesValuesOfAnyTypeAndSize) {
  std::vector<uint8_t> bytes = TziOf(CentralRules());
  // The first 44 bytes are a valid TZI and the rest is filler, so size 44 is the right length, 43
  // and 45 miss it by one, and odd sizes cut a UTF-16 unit in half.
  bytes.resize(100, 0x41);
  for (const std::u16string_view name : {u"TZI", u"Std", u"Dlt", u"Display"})
    for (const uint32_t type : {0u, RegStringType, RegExpandStringType, RegBinaryType, RegIntegerType, 7u, 11u})
      for (const size_t size : {0, 1, 2, 3, 43, 44, 45, 100}) {
        TFakeTimeSource source;
        source.Zones = {ZoneOf(u"Zone", CentralRules(), u"Zone")};
        source.Zones[0].Key.Values[std::u16string(name)] = RegBytes({bytes.begin(), bytes.begin() + size}, type);
        try {
          const std::string result = TLocalInfo(source).GetTimeZoneName(CentralRules());
          // When Display itself was replaced, its text may be anything. With another value
          // damaged, Display is intact, so the answer is either empty or exactly "Zone".
          EXPECT_TRUE(name == u"Display" || result.empty() || result == "Zone") << result;
        } catch (const ERegistryException&) {
        }
      }
}

TEST(LocalInfo, TimeZoneNameIsEmptyWithoutTheDatabase) {
  TFakeTimeSource source = Database();
  const TLocalInfo info(source);
  source.Platform = 1;  // the key path has no " NT"
  // The fake still serves the NT path, so the empty answer shows that the platform is asked at
  // each lookup and the other path is tried.
  EXPECT_EQ(info.GetTimeZoneName(CentralRules()), "");
  source.ZonesPath = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones";
  EXPECT_EQ(info.GetTimeZoneName(CentralRules()), "(UTC+01:00) Zeta");
  // A database that cannot be opened gives the empty name, not an error.
  source.ZonesOpen = false;
  EXPECT_EQ(info.GetTimeZoneName(CentralRules()), "");
}

TEST(LocalInfo, TimeZoneIsTakenAtCreationAndThePeriodAskedAfresh) {
  TFakeTimeSource source;
  source.Now = CentralRules();
  const TLocalInfo info(source);
  EXPECT_EQ(info.TimeZone, CentralRules());
  // A month of 0 in the standard date marks a zone without a change of time, and then neither
  // period has a name, whatever the platform answers.
  const struct {
    uint16_t month;
    uint32_t answer;
    std::string name;
  } cases[] = {
      {10, TimeZoneIdStandard, "Czas \xC5\x9Brodkowoeuropejski stand.32"},  // 32 units, no NUL
      {10, TimeZoneIdDaylight, "Orvel Summer Time"},
      {10, 0, ""},           // the platform cannot tell the period
      {10, 0xFFFFFFFF, ""},  // the call failed
      {0, TimeZoneIdStandard, ""},
      {0, TimeZoneIdDaylight, ""},
  };
  // Changes the source after info was created: the new name must appear in the answers but not in
  // info.TimeZone, which the last line checks.
  SetName(source.Now.StandardName, u"Czas \u015Brodkowoeuropejski stand.32");
  for (const auto& c : cases) {
    source.Now.StandardDate.Month = c.month;
    source.NowAnswer = c.answer;
    EXPECT_EQ(info.GetTransitionTimeName(), c.name) << c.month << " " << c.answer;
  }
  EXPECT_EQ(info.TimeZone, CentralRules());
}

TEST(LocalInfo, UtcTimeKeepsMillisecondsAndItsTextDropsThem) {
  // The clock's fields run year, month, day of the week, day, then the time. A value counts days
  // from 1899-12-30 with the time as a fraction, and before that day the fraction is counted away
  // from zero: 18:00 on 1899-12-29 is day -1 and 0.75, so -1.75. The text cuts the milliseconds,
  // so 23:59:59.999 stays 23:59:59, and an empty separator gives ":".
  const struct {
    TSystemTime clock;
    std::string separator;
    TDateTime value;
    std::string text;
  } cases[] = {
      {{2024, 2, 4, 29, 12, 0, 0, 500}, ".", 45351 + 43200500 / 86400000.0, "2024-02-29 12.00.00"},
      {{2024, 12, 2, 31, 23, 59, 59, 999}, ":", 45657 + 86399999 / 86400000.0, "2024-12-31 23:59:59"},
      {{1899, 12, 5, 29, 18, 0, 0, 0}, "", -1.75, "1899-12-29 18:00:00"},  // the locale gives none
      {{1601, 1, 1, 1, 0, 0, 1, 0}, " h ", -109205 - 1 / 86400.0, "1601-01-01 00 h 00 h 01"},
  };
  for (const auto& c : cases) {
    TFakeTimeSource source;
    source.Clock = c.clock;
    source.Separator = c.separator;
    const TLocalInfo info(source);
    // Compared exactly, not within a tolerance, so the expected values have to be computed in the
    // same form.
    EXPECT_EQ(info.GetUTCTimeAsDateTime(), c.value) << c.text;
    EXPECT_EQ(info.GetUTCTimeAsStr(), c.text);
  }
}

TEST(LocalInfo, UtcTextReadsBackToTheSecond) {
  TFakeTimeSource source;
  source.Clock = {2026, 12, 2, 15, 5, 31, 7, 640};
  source.Separator = ".";
  const TLocalInfo info(source);
  const TDateTime read = StrToStoreDateTime(info.GetUTCTimeAsStr());
  // The text carries no milliseconds, so the clock must drop them before its value can equal the
  // one read back.
  source.Clock.Milliseconds = 0;
  EXPECT_EQ(read, info.GetUTCTimeAsDateTime());
}

// Clock times whose value 32-bit x86 code (the shipped program) once took in
// two roundings, to the x87 unit's 64 bits and then to double, and so missed
// the value 64-bit code gives by its last bit: a day's fraction, a day and
// its fraction, and a half second that then rounded down in the text form.
TEST(LocalInfo, UtcTimeIsTheValue64BitCodeGives) {
  // Each expected value is whole days plus or minus milliseconds of the day over 86400000:
  // 02:37:23.500 is 9443500 of them.
  const struct {
    TSystemTime clock;
    TDateTime value;
    std::string text;
  } cases[] = {
      {{1899, 12, 6, 30, 0, 0, 43, 39}, 43039 / 86400000.0, "1899-12-30 00:00:43"},
      {{2024, 12, 0, 29, 0, 1, 0, 196}, 45655 + 60196 / 86400000.0, "2024-12-29 00:01:00"},
      {{1601, 12, 6, 29, 0, 2, 0, 392}, -108843 - 120392 / 86400000.0, "1601-12-29 00:02:00"},
      {{1899, 12, 5, 29, 2, 37, 23, 500}, -1 - 9443500 / 86400000.0, "1899-12-29 02:37:24"},
  };
  for (const auto& c : cases) {
    TFakeTimeSource source;
    source.Clock = c.clock;
    const TDateTime value = TLocalInfo(source).GetUTCTimeAsDateTime();
    EXPECT_EQ(value, c.value) << c.text;
    // StoreDateTimeToStr rounds to the nearest second, unlike GetUTCTimeAsStr, so 23.5 seconds
    // become 24. A value one bit too small would give 23.
    const std::optional<std::string> text = StoreDateTimeToStr(value);
    EXPECT_TRUE(text.has_value());
    // A missing text compares as empty, so the case fails with its expected text and the remaining
    // cases still run.
    EXPECT_EQ(text.value_or(""), c.text);
  }
}
}  // namespace
