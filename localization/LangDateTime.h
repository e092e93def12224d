#pragma once
// Date-times of the store and of the platform's clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Days since 1899-12-30 00:00; the fraction is the time of day.
using TDateTime = double;

// The platform's SYSTEMTIME, field for field.
struct TSystemTime {
  uint16_t Year = 0;
  uint16_t Month = 0;
  uint16_t DayOfWeek = 0;
  uint16_t Day = 0;
  uint16_t Hour = 0;
  uint16_t Minute = 0;
  uint16_t Second = 0;
  uint16_t Milliseconds = 0;

  bool operator==(const TSystemTime&) const = default;
};

// "yyyy-mm-dd hh:nn:ss" by fixed positions; raises EConvertError.
TDateTime StrToStoreDateTime(std::string_view text);

// The date and time of st as a date-time, milliseconds kept; the day of the
// week is not looked at.
TDateTime SystemTimeToDateTime(const TSystemTime& st);
// "yyyy-mm-dd hh:nn:ss" with timeSeparator in place of each ':'; the
// milliseconds are not written.
std::string DateTimeText(const TSystemTime& st, std::string_view timeSeparator);
// The text form's "yyyy-mm-dd hh:nn:ss" of value; nothing for a value outside
// years 1 to 9999 (or not a number).
std::optional<std::string> StoreDateTimeToStr(TDateTime value);
