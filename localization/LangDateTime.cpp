// Date-times of the text form and of the platform's clock: whole days since
// 1899-12-30 plus the time of day as a fraction. Before that day the time is
// subtracted, so the whole part still names the day and the fraction's size
// the time.
#include <cmath>
#include <cstdint>

#include "localization/LangDateTime.h"
#include "platform/Exceptions.h"
#include "platform/IntConvert.h"
#include "platform/TextUtils.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr uint64_t kMillisecondsPerDay = kSecondsPerDay * 1000;

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct TCivilDate {
  int64_t Year, Month, Day;
};

TCivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

const int64_t kEpochDays = DaysFromCivil(1899, 12, 30);
const int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kEpochDays;
const int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpochDays;

// 32-bit x86 code (the shipped program) computes on the x87 unit, which
// rounds a result to 64 bits and, when the compiler stores it, once more to
// double: where those two roundings differ from the one that 64-bit code
// does, a date-time's last bit, and which way a half second rounds, would
// depend on the program and on where the compiler stored the value. These
// steps round once, as 64-bit code does, whatever the unit.

// A value the x87 unit holds exactly (a product that fits in 64 bits) is
// rounded once by its store to double.
double InDouble(double value) {
  const volatile double stored = value;
  return stored;
}

// milliseconds / kMillisecondsPerDay to the nearest double (ties to even), by
// long division in integers.
double DayFraction(int64_t milliseconds) {
  if (milliseconds == 0) return 0;
  const auto whole = static_cast<uint64_t>(milliseconds);
  uint64_t quotient = whole / kMillisecondsPerDay, remainder = whole % kMillisecondsPerDay;
  int exponent = 0;
  for (; quotient < (uint64_t{1} << 53); --exponent) {  // until 53 bits and the one to round by
    remainder <<= 1;
    const bool bit = remainder >= kMillisecondsPerDay;
    if (bit) remainder -= kMillisecondsPerDay;
    quotient = quotient << 1 | bit;
  }
  const bool up = (quotient & 1) != 0 && (remainder != 0 || (quotient & 2) != 0);
  return std::ldexp(static_cast<double>((quotient >> 1) + up), exponent + 1);
}

// days + time away from zero, rounded once. A whole day is a multiple of the
// result's last place, so time alone is rounded to that place (its parity is
// the sum's) and the sum is then exact.
double AddTime(double days, double time) {
  if (days == 0) return time;
  int exponent = 0;
  std::frexp(days, &exponent);
  const double place = std::ldexp(1.0, exponent - 53);
  const double rounded = std::nearbyint(time / place) * place;
  return days < 0 ? days - rounded : days + rounded;
}

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t DaysInMonth(int64_t y, int64_t m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The characters at 1-based positions first.. of text, fewer where it ends.
// Positions count UTF-16 units, as the platform's strings do.
std::string Part(std::u16string_view text, size_t first, size_t count) {
  return first - 1 < text.size() ? Utf16ToUtf8(text.substr(first - 1, count)) : std::string();
}
}  // namespace

TDateTime StrToStoreDateTime(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  const int64_t year = StrToInt(Part(units, 1, 4)), month = StrToInt(Part(units, 6, 2)),
                day = StrToInt(Part(units, 9, 2)), hour = StrToInt(Part(units, 12, 2)),
                minute = StrToInt(Part(units, 15, 2)), second = StrToInt(Part(units, 18, 4));
  const bool validDate =
      year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
  const bool validTime =
      hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
  if (!validDate || !validTime)
    throw EConvertError("'" + SanitizeUtf8(text) + "' is not a valid date and time");
  return SystemTimeToDateTime({.Year = static_cast<uint16_t>(year), .Month = static_cast<uint16_t>(month),
                               .Day = static_cast<uint16_t>(day), .Hour = static_cast<uint16_t>(hour),
                               .Minute = static_cast<uint16_t>(minute), .Second = static_cast<uint16_t>(second)});
}

TDateTime SystemTimeToDateTime(const TSystemTime& st) {
  const double days = static_cast<double>(DaysFromCivil(st.Year, st.Month, st.Day) - kEpochDays);
  const int64_t milliseconds = ((st.Hour * int64_t{60} + st.Minute) * 60 + st.Second) * 1000 + st.Milliseconds;
  return AddTime(days, DayFraction(milliseconds));
}

std::string DateTimeText(const TSystemTime& st, std::string_view timeSeparator) {
  std::string text = ZeroPadded(st.Year, 4) + '-' + ZeroPadded(st.Month, 2) + '-' + ZeroPadded(st.Day, 2) + ' ' +
                     ZeroPadded(st.Hour, 2);
  text.append(timeSeparator).append(ZeroPadded(st.Minute, 2));
  return text.append(timeSeparator).append(ZeroPadded(st.Second, 2));
}

std::optional<std::string> StoreDateTimeToStr(TDateTime value) {
  if (!std::isfinite(value) || value < kFirstDay - 1 || value > kLastDay + 1) return std::nullopt;
  int64_t day = static_cast<int64_t>(std::trunc(value));
  int64_t seconds = std::llround(InDouble(std::fabs(value - static_cast<double>(day)) * kSecondsPerDay));
  if (seconds == kSecondsPerDay) {  // rounded up to the next midnight, which is always the next day
    ++day;
    seconds = 0;
  }
  if (day < kFirstDay || day > kLastDay) return std::nullopt;
  const TCivilDate date = CivilFromDays(day + kEpochDays);
  return DateTimeText({.Year = static_cast<uint16_t>(date.Year), .Month = static_cast<uint16_t>(date.Month),
                       .Day = static_cast<uint16_t>(date.Day), .Hour = static_cast<uint16_t>(seconds / 3600),
                       .Minute = static_cast<uint16_t>(seconds / 60 % 60),
                       .Second = static_cast<uint16_t>(seconds % 60)},
                      ":");
}
