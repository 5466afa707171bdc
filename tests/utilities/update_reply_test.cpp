/*
 * Pins how the archive update talks to its service: the request built from the newest stored date,
 * and the reading of the reply. A reply is a run of records, each closed by a percent sign and
 * made of nine fields split by bars: year, month, day and six numbers. parseUpdateReply answers
 * with one of three kinds, and the tests cover each: drawings in reply order, no updates for an
 * empty reply, or a refusal that carries a message and no drawings at all. Tables hold the
 * hand-written replies, and a random run round-trips generated ones and then damages a single
 * byte.
 */
#include "utilities/update_reply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"

namespace kp::utilities {
namespace {

using Kind = UpdateReply::Kind;

DownloadedDrawing drawing(int y, int m, int d, NumeriEstrazione n) {
  return DownloadedDrawing{CalendarDate{y, m, d}, n};
}

TEST(UpdateRequest, AsksByTheNewestDateWithoutLeadingZeros) {
  // The request is compared whole, so parameter names, their order and the unpadded month and day
  // are all fixed here.
  EXPECT_EQ(updateRequest({2002, 3, 7}), "/kxd/veltrian_ruduz_update.asp?year=2002&month=3&day=7");
  EXPECT_EQ(updateRequest({2026, 12, 15}),
            "/kxd/veltrian_ruduz_update.asp?year=2026&month=12&day=15");
}

// One readable reply with the drawings it must give; the list may be empty, since a reply can be
// readable and still hold no complete record.
struct GoodCase {
  const char* name;
  const char* reply;
  std::vector<DownloadedDrawing> drawings;
};
KP_CASE_PRINTS_ITS_NAME(GoodCase)

class UpdateReplyRead : public ::testing::TestWithParam<GoodCase> {};

TEST_P(UpdateReplyRead, GivesTheDrawingsInReplyOrder) {
  const GoodCase& c = GetParam();
  const UpdateReply r = parseUpdateReply(c.reply);
  // Stops the case when the reply is refused and prints the parser's reason, which tells more than
  // a mismatch of drawings would.
  ASSERT_EQ(r.kind, Kind::Drawings) << r.notice.text;
  EXPECT_EQ(r.drawings, c.drawings);
}

// A record counts only once its percent sign is seen: text after the last one is dropped, and a
// reply without any gives the Drawings kind with an empty list, unlike an empty reply. Neither
// records nor numbers are sorted. Blanks and line ends around a field are skipped, and leading
// zeros are read as decimal, so "08" is 8.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateReplyRead,
    ::testing::Values(GoodCase{"OneRecord",
                               "2002|3|9|5|11|23|30|38|41%",
                               {drawing(2002, 3, 9, {5, 11, 23, 30, 38, 41})}},
                      GoodCase{"TwoRecordsInReplyOrderNotByDate",
                               "2002|3|12|1|2|3|4|5|6%2002|3|9|7|8|9|10|11|12%",
                               {drawing(2002, 3, 12, {1, 2, 3, 4, 5, 6}),
                                drawing(2002, 3, 9, {7, 8, 9, 10, 11, 12})}},
                      GoodCase{"NumbersKeepTheirDrawingOrder",
                               "2002|3|12|40|4|17|9|33|12%",
                               {drawing(2002, 3, 12, {40, 4, 17, 9, 33, 12})}},
                      GoodCase{"TextAfterTheLastPercentIsIgnored",
                               "2002|3|9|5|11|23|30|38|41%<html>x|y",
                               {drawing(2002, 3, 9, {5, 11, 23, 30, 38, 41})}},
                      GoodCase{"NoPercentAddsNoRow", "2002|3|9|5|11|23|30|38|41", {}},
                      GoodCase{"RecordsOnLinesOfTheirOwn",
                               "2002|3|9|5|11|23|30|38|41%\r\n2002|3|12|1|2|3|4|5|6%\r\n",
                               {drawing(2002, 3, 9, {5, 11, 23, 30, 38, 41}),
                                drawing(2002, 3, 12, {1, 2, 3, 4, 5, 6})}},
                      GoodCase{"LeadingZerosAndBlanks",
                               " 2004 |02|29|01|  42|7|08|9|10%",
                               {drawing(2004, 2, 29, {1, 42, 7, 8, 9, 10})}}),
    testing::CaseName{});

TEST(UpdateReply, AnEmptyReplyMeansNoUpdates) {
  const UpdateReply r = parseUpdateReply("");
  // No updates is a kind of its own, neither a refusal nor an empty list of drawings, and its
  // notice has no icon.
  EXPECT_EQ(r.kind, Kind::NoUpdates);
  EXPECT_TRUE(r.drawings.empty());
  EXPECT_EQ(r.notice, (Notice{"No updates available. Probably the archive is already up to date...",
                              MsgIcon::None}));
}

struct BadCase {
  const char* name;
  const char* reply;
  const char* why;  // the end of the message's first sentence
};
KP_CASE_PRINTS_ITS_NAME(BadCase)

class UpdateReplyRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(UpdateReplyRefused, WithAClearMessageAndNoRows) {
  const BadCase& c = GetParam();
  const UpdateReply r = parseUpdateReply(c.reply);
  ASSERT_EQ(r.kind, Kind::Refused);
  EXPECT_TRUE(r.drawings.empty());
  EXPECT_EQ(r.notice.icon, MsgIcon::Exclamation);
  // The whole text is compared, so `why` must come without a final stop: the fixed opening and
  // closing are added here.
  EXPECT_EQ(r.notice.text, std::string("The update service sent a reply that cannot be read: ") +
                               c.why + ". Nothing was added.");
}

// Records are counted from 1 and the first bad one is named, even when others follow or good ones
// come before it. A bare "%" still has one field, an empty one, and a trailing bar opens a tenth.
// Numbers too big for 16 bits are reported as received instead of wrapping (65536 would become 0),
// and very long ones are cut to 12 digits. The nine equal records before the tenth show that a
// repeated drawing is no reason to refuse; a repeated number within one drawing is.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateReplyRefused,
    ::testing::Values(
        BadCase{"EightFields", "2002|3|9|5|11|23|30|38%", "record 1 has 8 fields instead of nine"},
        BadCase{"EmptyRecord", "%", "record 1 has 1 field instead of nine"},
        BadCase{"TenFields", "2002|3|9|5|11|23|30|38|41|7%", "record 1 has more than nine fields"},
        BadCase{"TrailingBar", "2002|3|9|5|11|23|30|38|41|%", "record 1 has more than nine fields"},
        BadCase{"WordForANumber", "2002|3|9|5|x|23|30|38|41%",
                "record 1 has a second number that is not a whole number"},
        BadCase{"EmptyField", "2002|3|9|5|11|23|30|38|%",
                "record 1 has a sixth number that is not a whole number"},
        BadCase{"NumberThenText", "2002|3|9|5|11|23|30|38|41x%",
                "record 1 has a sixth number that is not a whole number"},
        BadCase{"DecimalNumber", "2002|3|9|5.5|11|23|30|38|41%",
                "record 1 has a first number that is not a whole number"},
        BadCase{"NegativeNumber", "2002|3|9|-5|11|23|30|38|41%",
                "record 1 has a first number that is not a whole number"},
        BadCase{"YearNotANumber", "MMII|3|9|5|11|23|30|38|41%",
                "record 1 has a year that is not a whole number"},
        BadCase{"NumberZero", "2002|3|9|0|11|23|30|38|41%",
                "record 1 has the number 0, outside 1..42"},
        BadCase{"NumberFortyThree", "2002|3|9|5|11|23|30|38|43%",
                "record 1 has the number 43, outside 1..42"},
        BadCase{"NumberBeyondSixteenBits", "2002|3|9|5|11|23|30|38|65536%",
                "record 1 has the number 65536, outside 1..42"},
        BadCase{"NumberOfManyDigits", "2002|3|9|5|11|23|30|38|123456789012345678901%",
                "record 1 has the number 123456789012..., outside 1..42"},
        BadCase{"RepeatedNumber", "2002|3|9|5|11|23|5|38|41%", "record 1 has the number 5 twice"},
        BadCase{"ThirtiethOfFebruary", "2002|2|30|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 2002, month 2, day 30)"},
        BadCase{"TwentyNinthOfFebruaryOutsideALeapYear", "2001|2|29|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 2001, month 2, day 29)"},
        BadCase{"CenturyThatIsNoLeapYear", "1900|2|29|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 1900, month 2, day 29)"},
        BadCase{"MonthThirteen", "2002|13|1|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 2002, month 13, day 1)"},
        BadCase{"DayZero", "2002|3|0|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 2002, month 3, day 0)"},
        BadCase{"YearZero", "0|3|9|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 0, month 3, day 9)"},
        BadCase{"FiveDigitYear", "20020|3|9|5|11|23|30|38|41%",
                "record 1 has an impossible date (year 20020, month 3, day 9)"},
        BadCase{"BadRecordAfterGoodOnes",
                "2002|3|9|5|11|23|30|38|41%2002|3|12|1|2|3|4|5|6%2002|3|16|1|2|3%",
                "record 3 has 6 fields instead of nine"},
        BadCase{"TenthRecordAfterNineGoodOnes",
                "2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%"
                "2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%"
                "2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%2002|3|9|5|11|23|30|38|41%"
                "2002|3|9|5|11|23|30|38%",
                "record 10 has 8 fields instead of nine"},
        BadCase{"TenBadRecordsTheFirstNamed",
                "2002|3|9|5|11|23|30|38%2002|3|9|5|11|23|30|38|41|1%2002|3|9|5|11|23|30|38|x%"
                "2002|3|9|5|11|23|30|38|43%2002|3|9|5|11|23|30|38|5%2002|2|30|5|11|23|30|38|41%"
                "2002|13|1|5|11|23|30|38|41%0|3|9|5|11|23|30|38|41%2002|3|9|0|11|23|30|38|41%%",
                "record 1 has 8 fields instead of nine"},
        BadCase{"AnErrorPageWithAPercent", "<html><body>100% broken</body></html>",
                "record 1 has 1 field instead of nine"}),
    testing::CaseName{});

TEST(UpdateReply, LeapDaysOfLeapYearsAreDates) {
  // 2004 is a leap year because it divides by 4, and 2000 because it divides by 400; 1900 divides
  // by 100 but not by 400 and stands among the refused cases.
  for (const char* reply : {"2000|2|29|1|2|3|4|5|6%", "2004|2|29|1|2|3|4|5|6%"})
    EXPECT_EQ(parseUpdateReply(reply).kind, Kind::Drawings) << reply;
}

// The inverse of the parser for one drawing: nine fields without padding, closed by the percent
// sign, as in 2002|3|9|5|11|23|30|38|41%.
std::string recordOf(const DownloadedDrawing& d) {
  std::string s = std::to_string(d.date.year) + "|" + std::to_string(d.date.month) + "|" +
                  std::to_string(d.date.day);
  for (int n : d.numbers) s += "|" + std::to_string(n);
  return s + "%";
}

// Replies made of random drawings read back as those drawings; the same reply with one byte
// of one record changed either still reads (as drawings that are all valid) or is refused whole.
TEST(UpdateReply, RandomRepliesReadBackOrAreRefusedWhole) {
  // A fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
  std::mt19937 rng(2002);
  std::uniform_int_distribution<int> count(0, 30), year(1990, 2030), month(1, 12), day(1, 31);
  const std::string noise = "0123456789|%x -\r\n";
  for (int round = 0; round < 300; ++round) {
    std::vector<DownloadedDrawing> want;
    std::string reply;
    const int n = count(rng);
    // Loops on the number of drawings kept, not on attempts, because impossible dates are thrown
    // away below and drawn again.
    while (static_cast<int>(want.size()) < n) {
      DownloadedDrawing d;
      // Braces evaluate their elements from left to right, so year, month and day are drawn in a
      // fixed order; plain function arguments would not promise that.
      d.date = {year(rng), month(rng), day(rng)};
      if (!isValidDate(d.date)) continue;
      std::vector<int16_t> pool;
      for (int16_t v = 1; v <= 42; ++v) pool.push_back(v);
      // Shuffling 1..42 and taking the first six gives distinct numbers in random order, with no
      // need to check for repeats.
      std::shuffle(pool.begin(), pool.end(), rng);
      std::copy_n(pool.begin(), 6, d.numbers.begin());
      want.push_back(d);
      reply += recordOf(d);
    }
    const UpdateReply good = parseUpdateReply(reply);
    if (want.empty()) {
      EXPECT_EQ(good.kind, Kind::NoUpdates);
      // Leaves before the damage step: with an empty reply, size() - 1 would wrap round to a huge
      // index.
      continue;
    }
    ASSERT_EQ(good.kind, Kind::Drawings) << good.notice.text;
    EXPECT_EQ(good.drawings, want);

    std::string changed = reply;
    // The new byte is picked from digits, both separators, blanks, a sign and a letter, so the
    // damage can alter a value, merge or split fields and records, or leave the reply as it was.
    changed[std::uniform_int_distribution<size_t>(0, reply.size() - 1)(rng)] =
        noise[std::uniform_int_distribution<size_t>(0, noise.size() - 1)(rng)];
    const UpdateReply r = parseUpdateReply(changed);
    if (r.kind == Kind::Refused) {
      EXPECT_TRUE(r.drawings.empty());
      EXPECT_FALSE(r.notice.text.empty());
    } else {
      // Damage cannot empty the reply, so NoUpdates is not expected. Losing the percent sign of
      // the last record merely drops that record, which can leave no drawings.
      ASSERT_EQ(r.kind, Kind::Drawings);
      for (const DownloadedDrawing& d : r.drawings) {
        EXPECT_TRUE(isValidDate(d.date));
        for (int i = 0; i < 6; ++i) {
          EXPECT_GE(d.numbers[i], 1);
          EXPECT_LE(d.numbers[i], 42);
          // Compares each number with those before it, which covers every pair once.
          for (int j = 0; j < i; ++j) EXPECT_NE(d.numbers[i], d.numbers[j]);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kp::utilities
