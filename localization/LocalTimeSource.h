#pragma once
// What TLocalInfo asks of the platform, behind one seam: Win32 answers with
// GetTimeZoneInformation, GetSystemTime, GetVersionExW, the user's locale and
// the registry below HKEY_LOCAL_MACHINE (win32/Win32LocalTimeSource.h);
// native tests with a table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "localization/LangDateTime.h"
#include "platform/Registry.h"

// The platform's TIME_ZONE_INFORMATION, field for field. A name ends at its
// first NUL, or fills all 32 code units. A StandardDate with month 0 means
// the zone has no daylight saving time.
struct TTimeZoneInformation {
  int32_t Bias = 0;  // minutes
  std::array<char16_t, 32> StandardName{};
  TSystemTime StandardDate;
  int32_t StandardBias = 0;
  std::array<char16_t, 32> DaylightName{};
  TSystemTime DaylightDate;
  int32_t DaylightBias = 0;

  bool operator==(const TTimeZoneInformation&) const = default;
};

// GetTimeZoneInformation's answers that name a period.
constexpr uint32_t TimeZoneIdStandard = 1;
constexpr uint32_t TimeZoneIdDaylight = 2;
// GetVersionExW's platform identifier of the NT line.
constexpr uint32_t PlatformIdWin32NT = 2;

class ILocalTimeSource {
public:
  virtual ~ILocalTimeSource() = default;
  // Fills zone with the rules in force and returns the call's answer.
  virtual uint32_t TimeZoneInformation(TTimeZoneInformation& zone) const = 0;
  // Now, in UTC.
  virtual TSystemTime SystemTime() const = 0;
  virtual uint32_t PlatformId() const = 0;
  // The user's time separator (UTF-8); empty when the locale does not give one.
  virtual std::string TimeSeparator() const = 0;
  // A key below HKEY_LOCAL_MACHINE opened for reading only; null when it
  // cannot be opened.
  virtual std::unique_ptr<IRegistryKey> OpenLocalMachineKey(std::u16string_view path) const = 0;
};
