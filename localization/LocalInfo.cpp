// TLocalInfo: the zone's rules when made, the names of zones and periods,
// and UTC now, all asked of the platform through ILocalTimeSource.
#include <algorithm>
#include <bit>

#include "localization/LocalInfo.h"
#include "platform/TextUtils.h"

namespace {
// The "TZI" value: the rules of TTimeZoneInformation without the names, in
// the registry's order, little-endian.
struct TRegistryTimeZoneRules {
  int32_t Bias;
  int32_t StandardBias;
  int32_t DaylightBias;
  TSystemTime StandardDate;
  TSystemTime DaylightDate;
};
constexpr size_t kTziSize = 44;
static_assert(sizeof(TRegistryTimeZoneRules) == kTziSize && std::endian::native == std::endian::little);

std::u16string TimeZonesKeyPath(uint32_t platformId) {
  return std::u16string(u"SOFTWARE\\Microsoft\\Windows") + (platformId == PlatformIdWin32NT ? u" NT" : u"") +
         u"\\CurrentVersion\\Time Zones";
}

std::u16string_view NameOf(const std::array<char16_t, 32>& name) {
  return {name.data(), static_cast<size_t>(std::find(name.begin(), name.end(), u'\0') - name.begin())};
}

// The tests run in a fixed order and stop at the first that fails, so a
// name is read only when the rules match.
bool Matches(const IRegistryKey& key, const TTimeZoneInformation& zone) {
  std::array<uint8_t, kTziSize> tzi{};
  if (ReadBinaryData(key, u"TZI", tzi) < kTziSize) return false;
  const auto rules = std::bit_cast<TRegistryTimeZoneRules>(tzi);
  return rules.Bias == zone.Bias && rules.StandardBias == zone.StandardBias &&
         rules.StandardDate == zone.StandardDate && rules.DaylightBias == zone.DaylightBias &&
         rules.DaylightDate == zone.DaylightDate && ReadString(key, u"Std") == NameOf(zone.StandardName) &&
         ReadString(key, u"Dlt") == NameOf(zone.DaylightName);
}
}  // namespace

TLocalInfo::TLocalInfo(const ILocalTimeSource& source) : source_(source) { source_.TimeZoneInformation(TimeZone); }

std::string TLocalInfo::GetTimeZoneName(const TTimeZoneInformation& zone) const {
  const std::u16string path = TimeZonesKeyPath(source_.PlatformId());
  std::vector<std::u16string> names;
  if (const auto zones = source_.OpenLocalMachineKey(path))
    names = zones->SubKeyNames();
  else
    return {};
  for (const auto& name : names) {
    const auto key = source_.OpenLocalMachineKey(path + u'\\' + name);
    if (key && Matches(*key, zone)) return Utf16ToUtf8(ReadString(*key, u"Display"));
  }
  return {};
}

std::string TLocalInfo::GetTransitionTimeName() const {
  TTimeZoneInformation now;
  const uint32_t answer = source_.TimeZoneInformation(now);
  if (now.StandardDate.Month == 0) return {};
  if (answer == TimeZoneIdStandard) return Utf16ToUtf8(NameOf(now.StandardName));
  if (answer == TimeZoneIdDaylight) return Utf16ToUtf8(NameOf(now.DaylightName));
  return {};
}

TDateTime TLocalInfo::GetUTCTimeAsDateTime() const { return SystemTimeToDateTime(source_.SystemTime()); }

std::string TLocalInfo::GetUTCTimeAsStr() const {
  const std::string separator = source_.TimeSeparator();
  return DateTimeText(source_.SystemTime(), separator.empty() ? ":" : separator);
}
