// The local-time seam answered by the platform.
#include <windows.h>

#include <bit>
#include <cstddef>

#include "localization/win32/Win32LocalTimeSource.h"
#include "platform/win32/Registry.h"
#include "platform/TextUtils.h"

// The portable records mirror the platform's byte for byte.
static_assert(sizeof(TSystemTime) == sizeof(SYSTEMTIME));
// Equal sizes alone would not notice two fields of the same size changing places, so each offset
// after the first field is checked as well. TimeZoneInformation copies the whole record with
// bit_cast and depends on this layout.
static_assert(sizeof(TTimeZoneInformation) == sizeof(TIME_ZONE_INFORMATION));
static_assert(offsetof(TTimeZoneInformation, StandardName) == offsetof(TIME_ZONE_INFORMATION, StandardName));
static_assert(offsetof(TTimeZoneInformation, StandardDate) == offsetof(TIME_ZONE_INFORMATION, StandardDate));
static_assert(offsetof(TTimeZoneInformation, StandardBias) == offsetof(TIME_ZONE_INFORMATION, StandardBias));
static_assert(offsetof(TTimeZoneInformation, DaylightName) == offsetof(TIME_ZONE_INFORMATION, DaylightName));
static_assert(offsetof(TTimeZoneInformation, DaylightDate) == offsetof(TIME_ZONE_INFORMATION, DaylightDate));
static_assert(offsetof(TTimeZoneInformation, DaylightBias) == offsetof(TIME_ZONE_INFORMATION, DaylightBias));

namespace {
class TWin32LocalTimeSource final : public ILocalTimeSource {
public:
  uint32_t TimeZoneInformation(TTimeZoneInformation& zone) const override {
    // Zeroed first, so zone receives defined values whatever the call fills in. The answer is
    // passed on unexamined, failure included.
    TIME_ZONE_INFORMATION info{};
    const DWORD answer = GetTimeZoneInformation(&info);
    zone = std::bit_cast<TTimeZoneInformation>(info);
    return answer;
  }

  TSystemTime SystemTime() const override {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return std::bit_cast<TSystemTime>(now);
  }

  uint32_t PlatformId() const override {
    OSVERSIONINFOW version{};
    // GetVersionExW tells the structure's version by this size and fails without it. The record is
    // zeroed beforehand, so a failed call would give platform 0.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    return version.dwPlatformId;
  }

  std::string TimeSeparator() const override {
    wchar_t separator[8] = {};
    // The buffer length is counted in characters, not bytes. A result of 0 means failure;
    // otherwise the text is NUL-terminated and can be narrowed as it stands.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, std::size(separator)) == 0) return {};
    return Narrow(separator);
  }

  std::unique_ptr<IRegistryKey> OpenLocalMachineKey(std::u16string_view path) const override {
    return OpenKeyReadOnly(HKEY_LOCAL_MACHINE, path);
  }
};
}  // namespace

const ILocalTimeSource& Win32LocalTimeSource() {
  static const TWin32LocalTimeSource instance;
  return instance;
}
