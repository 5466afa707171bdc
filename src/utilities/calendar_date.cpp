/*
 * Gives month lengths and checks dates by the Gregorian leap rule.
 */
#include "utilities/calendar_date.h"

namespace kp::utilities {

int daysInMonth(int year, int month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2: {
      // 1900 has 28 days in February, 2000 has 29.
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      return 0;
  }
}

bool isValidDate(const CalendarDate& d) {
  // An impossible month has 0 days, so no day passes.
  return d.year >= 1 && d.year <= 9999 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

}  // namespace kp::utilities
