// Calendar arithmetic for date-time values: a double counting days from 30 December 1899, the
// whole part the day and the fraction the time of day (also before that day, where the whole
// part counts backwards and the fraction still counts forwards into the day). Free of Win32.
#pragma once

#include <cstdint>

namespace qv {

struct CivilDateTime {
  int32_t year;    // proleptic Gregorian
  int32_t month;   // 1..12
  int32_t day;     // 1..31
  int32_t hour;    // 0..23
  int32_t minute;  // 0..59
  int32_t second;  // 0..59
};

// Days from 1 January 1970 to that date (negative before it).
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);

// The calendar date and time of a count of seconds from 1 January 1970 (no time zone applied).
CivilDateTime CivilFromUnixSeconds(int64_t seconds);

// The date-time value of a moment, to the whole second.
double DateTimeFromCivil(const CivilDateTime& moment);

// The calendar year of a date-time value. Dates before 1 January 100 count as that day, dates
// after 31 December 9999 and values that are not numbers as that day, so the year lies in
// 100..9999.
int32_t YearOfDateTime(double value);

constexpr int32_t kFirstYear = 100;
constexpr int32_t kLastYear = 9999;

}  // namespace qv
