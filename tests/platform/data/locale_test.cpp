/*
 * Checks how dates and amounts are written, and dates read back, under several default locales.
 * Each test sets the process-wide `QLocale` default through the fixture and then calls the
 * functions, which take no locale argument. The fixture restores the earlier default afterwards,
 * so no test affects the next. The "C" locale is expected to give the same results as en_US.
 */
#include "platform/data/locale.h"

#include <cctype>

#include <QLocale>
#include <gtest/gtest.h>

namespace kp {
namespace {

// Runs a test under a given default locale and puts the old one back.
class LocaleTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so a broken case cannot leak its locale into later tests.
  void TearDown() override { QLocale::setDefault(saved_); }
  static void use(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }

 private:
  // A default-constructed `QLocale` copies the current default, and this happens when the fixture
  // is built, before any `use()`.
  QLocale saved_;
};

// A case's name for the test list: its words, with anything else as "_".
std::string caseName(const std::string& words, size_t index) {
  std::string out;
  // The cast matters: `isalnum` is undefined for negative values, which a plain `char` can hold.
  for (char ch : words) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  // The index keeps names unique when texts differ only in punctuation. "en_US_3/9/02" at index 2
  // becomes "en_US_3_9_02_2".
  return out + "_" + std::to_string(index);
}

struct FormatCase {
  const char* locale;
  const char* format;
  const char* shown;  // 9 March 2002
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.locale; }
};

class ShortDateFormat : public LocaleTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ShortDateFormat, TheYearAlwaysHasFourDigits) {
  use(GetParam().locale);
  EXPECT_EQ(shortDateFormat(), GetParam().format);
  // Day and month are different single digits, so both their order and their padding show:
  // 3/9/2002 against 09/03/2002.
  EXPECT_EQ(shortDate(QDate(2002, 3, 9)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Locales, ShortDateFormat,
                         ::testing::Values(FormatCase{"en_US", "M/d/yyyy", "3/9/2002"},
                                           FormatCase{"it_IT", "dd/MM/yyyy", "09/03/2002"},
                                           FormatCase{"de_DE", "dd.MM.yyyy", "09.03.2002"},
                                           FormatCase{"ko_KR", "yyyy. M. d.", "2002. 3. 9."},
                                           FormatCase{"C", "M/d/yyyy", "3/9/2002"}),
                         [](const auto& i) { return caseName(i.param.locale, i.index); });

struct ReadCase {
  const char* locale;
  const char* text;
  QDate expected;  // null: no date
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.locale << " \"" << c.text << "\""; }
};

class ReadDate : public LocaleTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadDate, ReadsTheLocalesShortDates) {
  use(GetParam().locale);
  const auto d = readDate(QString::fromUtf8(GetParam().text));
  if (GetParam().expected.isNull()) {
    // The streamed part is evaluated only when the check fails, that is when `d` holds a date, so
    // an empty optional is never dereferenced.
    EXPECT_FALSE(d.has_value()) << d->toString(Qt::ISODate).toStdString();
  } else {
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, GetParam().expected);
  }
}

// Two-digit years fall in the 2000s, so 99 means 2099. The ISO form is taken beside the locale's
// own. Month 13 is refused, not swapped with the day, and a missing year or trailing letter makes
// the whole text no date.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDate,
    ::testing::Values(ReadCase{"en_US", "3/9/2002", QDate(2002, 3, 9)},
                      ReadCase{"en_US", "  3/9/2002 ", QDate(2002, 3, 9)},
                      ReadCase{"en_US", "3/9/02", QDate(2002, 3, 9)},
                      ReadCase{"en_US", "12/31/99", QDate(2099, 12, 31)},
                      ReadCase{"en_US", "2/29/00", QDate(2000, 2, 29)},
                      ReadCase{"en_US", "1/5/1998", QDate(1998, 1, 5)},
                      ReadCase{"en_US", "2002-03-09", QDate(2002, 3, 9)},
                      ReadCase{"en_US", "Date", QDate()},
                      ReadCase{"en_US", "", QDate()},
                      ReadCase{"en_US", "13/9/2002", QDate()},
                      ReadCase{"en_US", "2/30/2002", QDate()},
                      ReadCase{"en_US", "3/9", QDate()},
                      ReadCase{"it_IT", "09/03/2002", QDate(2002, 3, 9)},
                      ReadCase{"it_IT", "9/3/02", QDate(2002, 3, 9)},
                      ReadCase{"it_IT", "09/03/02x", QDate()},
                      ReadCase{"de_DE", "09.03.02", QDate(2002, 3, 9)},
                      ReadCase{"en_GB", "09/03/2002", QDate(2002, 3, 9)},
                      ReadCase{"en_GB", "09/03/02", QDate(2002, 3, 9)},
                      ReadCase{"C", "3/9/02", QDate(2002, 3, 9)},
                      ReadCase{"C", "3/9/2002", QDate(2002, 3, 9)},
                      ReadCase{"C", "2002-03-09", QDate(2002, 3, 9)},
                      ReadCase{"C", "garbage", QDate()}),
    [](const auto& i) { return caseName(std::string(i.param.locale) + "_" + i.param.text, i.index); });

TEST_F(LocaleTest, ShownDatesReadBackUnchanged) {
  for (const char* name : {"en_US", "it_IT", "de_DE", "ko_KR", "C"}) {
    use(name);
    // 1998 is the telling one: shown with two digits it would read back as 2098.
    for (const QDate& d : {QDate(1998, 1, 5), QDate(2000, 2, 29), QDate(2099, 12, 31)}) {
      const auto back = readDate(shortDate(d));
      ASSERT_TRUE(back.has_value()) << name;
      EXPECT_EQ(*back, d) << name;
    }
  }
}

TEST_F(LocaleTest, AmountsHaveTwoDecimalsAndGrouping) {
  use("en_US");
  // The third decimal is rounded away, and grouping follows the locale: it_IT swaps comma and
  // point. "C" must group as well.
  EXPECT_EQ(formatAmount(1234567.891), "1,234,567.89");
  EXPECT_EQ(formatAmount(2.5), "2.50");
  EXPECT_EQ(formatAmount(-3), "-3.00");
  use("it_IT");
  EXPECT_EQ(formatAmount(1234567.891), "1.234.567,89");
  use("C");
  EXPECT_EQ(formatAmount(1234567.891), "1,234,567.89");
}

}  // namespace
}  // namespace kp
