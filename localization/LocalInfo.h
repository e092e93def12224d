#pragma once
// The local time information: time-zone names and UTC now, over the seam in
// LocalTimeSource.h.
#include <string>

#include "localization/LangDateTime.h"
#include "localization/LocalTimeSource.h"

// What the system knows about local time. Strings are UTF-8. The source
// must outlive the object.
class TLocalInfo {
public:
  // Fills TimeZone with the rules in force now.
  explicit TLocalInfo(const ILocalTimeSource& source);

  TTimeZoneInformation TimeZone;

  // The "Display" name of the first zone in the time-zone database whose
  // biases, dates (all 16 bytes each) and names ("Std", "Dlt", case
  // included) equal zone's; empty when none does or the database cannot be
  // opened. A "TZI" value absent or shorter than 44 bytes does not match; a
  // value of a type that cannot be read as asked raises ERegistryException.
  std::string GetTimeZoneName(const TTimeZoneInformation& zone) const;
  // The name of the period in force, asked afresh; empty when the zone has
  // no daylight saving time or the platform cannot tell the period.
  std::string GetTransitionTimeName() const;
  TDateTime GetUTCTimeAsDateTime() const;
  // "yyyy-mm-dd hh:nn:ss" with the user's time separator (":" when the
  // locale gives none).
  std::string GetUTCTimeAsStr() const;

private:
  const ILocalTimeSource& source_;
};
