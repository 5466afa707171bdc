#pragma once
// The user's locale: short dates (always with a four-digit year) and amounts.
#include <optional>

#include <QDate>
#include <QString>

namespace kp {

// The locale's short date format with the year widened to four digits.
QString shortDateFormat();
QString shortDate(const QDate& d);
// A date typed or shown by the program, read by the locale's rules; nullopt if it is no date.
// A two-digit year is taken in 2000..2099 rather than the 1900s.
std::optional<QDate> readDate(const QString& text);
// 2 decimals, the locale's separators and grouping.
QString formatAmount(double v);

}  // namespace kp
