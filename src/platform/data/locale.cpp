#include "platform/data/locale.h"

#include <QLocale>

namespace kp {

namespace {

// Replaces every two-letter year field of a date format (outside quoted text) with `wide`.
QString widenYear(const QString& format) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar ch = format[i];
    if (ch == u'\'') {
      quoted = !quoted;
      out += ch;
      ++i;
      continue;
    }
    if (!quoted && ch == u'y') {
      qsizetype run = 0;
      while (i + run < format.size() && format[i + run] == u'y') ++run;
      out += run == 2 ? QStringLiteral("yyyy") : format.mid(i, run);
      i += run;
      continue;
    }
    out += ch;
    ++i;
  }
  return out;
}

// The same format with every four-letter year field cut to two letters.
QString narrowYear(const QString& format) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar ch = format[i];
    if (ch == u'\'') quoted = !quoted;
    if (!quoted && format.mid(i, 4) == QLatin1String("yyyy")) {
      out += QLatin1String("yy");
      i += 4;
      continue;
    }
    out += ch;
    ++i;
  }
  return out;
}

// Reads `text` by a format made only of numeric day, month and year fields and literal
// separators (the usual short formats). Qt would read a two-digit year into the 1900s (and so
// reject 29 February of "00"); here it lands in 2000..2099. nullopt when the format has other
// fields or the text does not match.
std::optional<QDate> readNumeric(const QString& text, const QString& format) {
  int day = -1, month = -1, year = -1;
  qsizetype t = 0;
  bool quoted = false;
  for (qsizetype f = 0; f < format.size();) {
    const QChar ch = format[f];
    if (ch == u'\'') {
      quoted = !quoted;
      ++f;
      continue;
    }
    if (!quoted && ch.isLetter()) {
      qsizetype run = 0;
      while (f + run < format.size() && format[f + run] == ch) ++run;
      f += run;
      int minDigits = 1, maxDigits = 2;
      if (ch == u'y') {
        if (run == 2) minDigits = maxDigits = 2;
        else if (run == 4) minDigits = maxDigits = 4;
        else return std::nullopt;
      } else if ((ch != u'd' && ch != u'M') || run > 2) {
        return std::nullopt;  // names of days or months: leave them to Qt
      }
      int value = 0, digits = 0;
      while (t < text.size() && digits < maxDigits && text[t].isDigit()) {
        value = value * 10 + text[t].digitValue();
        ++t;
        ++digits;
      }
      if (digits < minDigits) return std::nullopt;
      if (ch == u'd') day = value;
      else if (ch == u'M') month = value;
      else year = run == 2 ? 2000 + value : value;
      continue;
    }
    if (ch.isSpace()) {  // a blank in the format takes any run of blanks
      while (t < text.size() && text[t].isSpace()) ++t;
      ++f;
      continue;
    }
    if (t >= text.size() || text[t] != ch) return std::nullopt;
    ++t;
    ++f;
  }
  if (t != text.size() || day < 0 || month < 0 || year < 0) return std::nullopt;
  QDate d(year, month, day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

// With no locale set (the "C" locale) dates would read "29 Dec 2026", too wide for the grids'
// date columns, and amounts would lose their grouping: use the program's own English then.
QLocale userLocale() {
  const QLocale locale;
  if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

}  // namespace

QString shortDateFormat() { return widenYear(userLocale().dateFormat(QLocale::ShortFormat)); }

QString shortDate(const QDate& d) { return userLocale().toString(d, shortDateFormat()); }

std::optional<QDate> readDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const QLocale locale = userLocale();
  const QString wide = shortDateFormat();
  QDate d = locale.toDate(t, wide);
  if (d.isValid()) return d;
  // The short format with a two-digit year, as the locale writes it or as users type it.
  const QString narrow = narrowYear(wide);
  if (narrow != wide) {
    if (auto n = readNumeric(t, narrow)) return n;
    d = locale.toDate(t, narrow);
    if (d.isValid()) {
      QDate moved(2000 + d.year() % 100, d.month(), d.day());
      if (moved.isValid()) return moved;
    }
  }
  d = QDate::fromString(t, Qt::ISODate);
  if (d.isValid()) return d;
  return std::nullopt;
}

QString formatAmount(double v) { return userLocale().toString(v, 'f', 2); }

}  // namespace kp
