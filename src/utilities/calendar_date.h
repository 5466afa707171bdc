#pragma once
// A day of the proleptic Gregorian calendar as three plain numbers, for computations that must
// not need the toolkit's date type.
#include <compare>

namespace kp::utilities {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const CalendarDate&) const = default;
};

// 28..31, or 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// Years 1..9999 (what the archive stores as four-digit text), months 1..12, real days only.
bool isValidDate(const CalendarDate& d);

}  // namespace kp::utilities
