/*
 * Converts between counts of days or seconds and calendar dates with integer arithmetic, and packs
 * a date with its time into one double. Both directions count years from 1 March, which puts the
 * leap day at the end of a year, and work inside 400-year eras of 146097 days. DaysFromCivil and
 * CivilFromDays undo each other; the other functions add the time of day or the shift to the 1899
 * epoch.
 */
#include "date_time.h"

#include <cmath>

namespace qv {
namespace {

// 30 December 1899, day 0 of date-time values, counted from 1 January 1970.
constexpr int64_t kEpochFromUnixDays = -25569;

void CivilFromDays(int64_t daysFrom1970, int64_t* year, int32_t* month, int32_t* day) {
  // Days to a proleptic Gregorian date, by 400-year eras that begin on 1 March.
  const int64_t z = daysFrom1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Day 0 traced: z is 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and monthIndex
  // 10, which ends as 1 January 1970.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
  *day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

}  // namespace

int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthIndex = month > 2 ? month - 3 : month + 9;
  const int64_t dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDateTime CivilFromUnixSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t secondOfDay = seconds % 86400;
  // Division rounds toward zero, so second -1 gives day 0 and remainder -1; the shift makes that
  // day -1 and 86399, or 23:59:59 on 31 December 1969.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  CivilDateTime m{};
  int64_t year;
  CivilFromDays(days, &year, &m.month, &m.day);
  m.year = static_cast<int32_t>(year);
  m.hour = static_cast<int32_t>(secondOfDay / 3600);
  m.minute = static_cast<int32_t>(secondOfDay / 60 % 60);
  m.second = static_cast<int32_t>(secondOfDay % 60);
  return m;
}

double DateTimeFromCivil(const CivilDateTime& m) {
  const int64_t day = DaysFromCivil(m.year, m.month, m.day) - kEpochFromUnixDays;
  const double timeOfDay = (m.hour * 3600 + m.minute * 60 + m.second) / 86400.0;
  // Before day 0 the time is subtracted: 06:00 on 29 December 1899 is day -1 and gives -1.25.
  return day >= 0 ? static_cast<double>(day) + timeOfDay : static_cast<double>(day) - timeOfDay;
}

int32_t YearOfDateTime(double value) {
  static const double kFirstDay =
      static_cast<double>(DaysFromCivil(kFirstYear, 1, 1) - kEpochFromUnixDays);
  static const double kDayAfterLast =
      static_cast<double>(DaysFromCivil(kLastYear + 1, 1, 1) - kEpochFromUnixDays);
  // NaN and huge values must leave before the cast to int64_t below, which has no defined result
  // for them.
  if (std::isnan(value)) return kLastYear;
  // The whole part names the day on both sides of day 0.
  if (std::islessequal(value, kFirstDay - 1.0)) return kFirstYear;
  if (std::isgreaterequal(value, kDayAfterLast)) return kLastYear;
  int64_t year;
  int32_t month, day;
  CivilFromDays(static_cast<int64_t>(std::trunc(value)) + kEpochFromUnixDays, &year, &month, &day);
  return static_cast<int32_t>(year);
}

}  // namespace qv
