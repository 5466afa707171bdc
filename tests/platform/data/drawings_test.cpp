/*
 * Exercises the draws archive through a `DrawsFixture` seeded with known drawings, mixing calls on
 * `Drawings` with raw SQL on the same database. Raw SQL puts in what the typed calls cannot:
 * fractions, texts, NULLs, impossible dates and a trigger that refuses inserts. Reads are expected
 * oldest first with invalid rows left out, while the newest-first listing shows rows as stored.
 * Messages go to a process-wide sink, so tests that record them install a recorder and remove it
 * before it goes out of scope.
 */
#include "platform/data/drawings.h"

#include <gtest/gtest.h>

#include <set>


#include "platform/core/messages.h"
#include "support/decimal_comma_locale.h"
#include "support/draws_fixture.h"

namespace kp {
namespace {

using test::DrawsFixture;

// Stands in for whole drawings when only order or survival matters. It works because the callers
// give each drawing a different first number.
std::vector<int16_t> firstNumbers(const std::vector<Drawing>& ds) {
  std::vector<int16_t> out;
  for (const Drawing& d : ds) out.push_back(d.numbers[0]);
  return out;
}

TEST(Drawings, NumbersComeBackInStoredOrder) {
  DrawsFixture fx({{QDate(2003, 5, 6), {40, 3, 17, 22, 9, 31}}});
  const auto all = fx.drawings().all();
  ASSERT_EQ(all.size(), 1u);
  // The numbers are out of order on purpose: any sorting on the way in or out would move 40 from
  // the front.
  EXPECT_EQ(all[0].numbers, (NumeriEstrazione{40, 3, 17, 22, 9, 31}));
  EXPECT_EQ(all[0].date, QDate(2003, 5, 6));
}

TEST(Drawings, FractionalValuesGoToTheEvenNeighbour) {
  DrawsFixture fx({{QDate(2003, 5, 6), {1, 2, 3, 4, 5, 6}}});
  // 2.5 and 3.5 are exact ties and go to the even side, 2 and 4; 7.4 and 40.6 go to the nearest, 7
  // and 41. Rounding halves up would turn 2.5 into 3, and cutting the fraction would turn 40.6
  // into 40.
  fx.database().exec("UPDATE Zudoruzaredeve SET s1 = 2.5, s2 = 3.5, s3 = 7.4, s4 = 40.6");
  const auto all = fx.drawings().all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].numbers, (NumeriEstrazione{2, 4, 7, 41, 5, 6}));
}

// Numbers stored as texts read with "." on a desktop whose locale writes a comma.
TEST(Drawings, NumbersStoredAsTextsReadWithAPointInADecimalCommaLocale) {
  KP_UNDER_DECIMAL_COMMA(comma);
  DrawsFixture fx({});
  // Columns without a type keep the texts as texts.
  fx.database().exec("DROP TABLE Zudoruzaredeve");
  fx.database().exec("CREATE TABLE Zudoruzaredeve (Data DATE NOT NULL, s1, s2, s3, s4, s5, s6)");
  fx.database().exec("INSERT INTO Zudoruzaredeve VALUES "
                     "('2003-05-06', '2.5', '3.5', '7.4', '40.6', '12', '6e0')");
  // Guards the setup: had the columns turned the texts into numbers, the read below would pass
  // without parsing any text.
  auto kinds = fx.database().OpenRecordset("SELECT typeof(s1) AS kind FROM Zudoruzaredeve");
  ASSERT_FALSE(kinds->Eof());
  EXPECT_EQ((*kinds)["kind"].toString(), "text");
  const auto all = fx.drawings().all();
  ASSERT_EQ(all.size(), 1u);
  // '6e0' is exponent notation for 6, so the text reader has to take that form as well as plain
  // decimals.
  EXPECT_EQ(all[0].numbers, (NumeriEstrazione{2, 4, 7, 41, 12, 6}));
}

TEST(Drawings, OldestFirstWhateverTheStoredOrderAlsoAfterAReplace) {
  DrawsFixture fx({{QDate(2004, 2, 3), {1, 2, 3, 4, 5, 6}},
                   {QDate(2004, 1, 6), {7, 8, 9, 10, 11, 12}},
                   {QDate(2004, 1, 20), {13, 14, 15, 16, 17, 18}}});
  // Stored order would give 1, 7, 13. By date it is 6 January (7), 20 January (13), 3 February
  // (1).
  EXPECT_EQ(firstNumbers(fx.drawings().all()), (std::vector<int16_t>{7, 13, 1}));
  // The new drawing is written last but dated 13 January, so it must still come out first, ahead
  // of 20 January.
  fx.drawings().replace(QDate(2004, 1, 6), {QDate(2004, 1, 13), {21, 22, 23, 24, 25, 26}});
  EXPECT_EQ(firstNumbers(fx.drawings().all()), (std::vector<int16_t>{21, 13, 1}));
}

TEST(Drawings, RangesIncludeBothEnds) {
  DrawsFixture fx(test::sampleDrawings(10));
  const auto all = fx.drawings().all();
  // Indexes 0 to 3 make four drawings, and so do 2 to 5. Equal bounds select that one day, and
  // reversed bounds select nothing instead of being swapped.
  EXPECT_EQ(fx.drawings().upTo(all[3].date).size(), 4u);
  EXPECT_EQ(fx.drawings().between(all[2].date, all[5].date).size(), 4u);
  EXPECT_EQ(fx.drawings().between(all[4].date, all[4].date).size(), 1u);
  EXPECT_TRUE(fx.drawings().between(all[5].date, all[2].date).empty());
}

TEST(Drawings, RemoveDateRemovesEveryDrawingOfThatDate) {
  DrawsFixture fx({{QDate(2004, 1, 6), {1, 2, 3, 4, 5, 6}},
                   {QDate(2004, 1, 9), {7, 8, 9, 10, 11, 12}},
                   {QDate(2004, 1, 9), {13, 14, 15, 16, 17, 18}}});
  // Two drawings share 9 January; the date is the only key here, so both go and only the one
  // starting with 1 stays.
  fx.drawings().removeDate(QDate(2004, 1, 9));
  EXPECT_EQ(firstNumbers(fx.drawings().all()), (std::vector<int16_t>{1}));
}

TEST(Drawings, EveryWriteSaysSoAndAFailedReplaceChangesNothing) {
  DrawsFixture fx(test::sampleDrawings(3));
  int changed = 0;
  QObject::connect(&fx.drawings(), &Drawings::changed, [&] { ++changed; });
  const auto before = fx.drawings().all();
  fx.drawings().insert({QDate(2010, 1, 1), {1, 2, 3, 4, 5, 6}});
  fx.drawings().insertAll({{QDate(2010, 1, 5), {1, 2, 3, 4, 5, 6}}, {QDate(2010, 1, 8), {7, 8, 9, 10, 11, 12}}});
  fx.drawings().removeDate(QDate(2010, 1, 1));
  // One signal for each call, not for each row: the `insertAll` of two drawings counts once,
  // beside `insert` and `removeDate`.
  EXPECT_EQ(changed, 3);

  // A replace whose insert fails leaves the drawing it would have removed.
  fx.database().exec("CREATE TRIGGER refuse BEFORE INSERT ON Zudoruzaredeve BEGIN SELECT RAISE(ABORT, 'no'); END");
  EXPECT_THROW(fx.drawings().replace(before[0].date, {QDate(2011, 1, 1), {1, 2, 3, 4, 5, 6}}), DbError);
  EXPECT_THROW(fx.drawings().insertAll({{QDate(2012, 1, 1), {1, 2, 3, 4, 5, 6}}}), DbError);
  // 3 samples + 1 + 2 inserted - 1 removed = 5, so neither failed write left a trace. The counter
  // below also stays at 3, because a write that throws sends no signal.
  EXPECT_EQ(fx.drawings().all().size(), 5u);
  EXPECT_EQ(fx.drawings().all()[0], before[0]);
  EXPECT_EQ(changed, 3);
}

TEST(Drawings, ValuesAreBoundNotPastedIntoTheText) {
  DrawsFixture fx(test::sampleDrawings(3));
  // A date that is no date reaches the table as a value, never as SQL.
  EXPECT_NO_THROW(fx.drawings().removeDate(QDate()));
  EXPECT_EQ(fx.drawings().all().size(), 3u);
}

TEST(Drawings, RowsNewestFirstListEveryRowAsStored) {
  DrawsFixture fx(test::sampleDrawings(5));
  // Raw SQL brings in a NULL, a text and a number above 42. The 2030 date puts the row ahead of
  // the samples.
  fx.database().exec("INSERT INTO Zudoruzaredeve VALUES ('2030-01-01', 1, NULL, 'x', 4, 5, 99)");
  const auto rows = fx.drawings().rowsNewestFirst(3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].date, QDate(2030, 1, 1));
  // The listing carries texts, not numbers: NULL becomes an empty text, and 'x' and 99 come
  // through unjudged.
  EXPECT_EQ(rows[0].numbers[1], "");
  EXPECT_EQ(rows[0].numbers[2], "x");
  EXPECT_EQ(rows[0].numbers[5], "99");
  EXPECT_EQ(fx.drawings().rowsNewestFirst().size(), 6u);
}

TEST(Drawings, BothTableNamesReachTheDraws) {
  DrawsFixture fx(test::sampleDrawings(5));
  for (const char* q : {"SELECT * FROM Zudoruzaredeve", "select * from RuduzVeltriano"})
    EXPECT_EQ(fx.database().OpenRecordset(q)->RecordCount(), 5) << q;
}

TEST(Drawings, AreHeldExclusively) {
  DrawsFixture fx(test::sampleDrawings(3));
  try {
    // The password is right and `fx` still holds the archive, so the lock is the only reason to
    // fail. The try covers both the open and the query, since either may be the one that throws.
    Database::open(fx.path(), test::kFixturePassword, false)->OpenRecordset("SELECT * FROM Zudoruzaredeve");
    ADD_FAILURE() << "a second connection could read the held archive";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbError::Kind::Locked);
  }
}

TEST(Drawings, AWrongPasswordIsRefusedAndLeavesTheFileIntact) {
  DrawsFixture fx(test::sampleDrawings(3));
  const std::string path = fx.path();
  // The fixture must let go first, or the open below could fail as Locked before the password
  // mattered. The path is copied beforehand for use after the release.
  fx.release().reset();
  try {
    openDrawsDatabase(path, "notright");
    ADD_FAILURE() << "opened with a wrong password";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbError::Kind::WrongPassword);
  }
  Drawings again(openDrawsDatabase(path, test::kFixturePassword));
  EXPECT_EQ(again.all().size(), 3u);
}

// Rows that are not drawings: left out of every read, named once a session.
struct BadRow {
  // Becomes part of the test's name, so letters and digits only.
  const char* name;
  const char* values;  // SQL values of Data, s1..s6
  // A fragment that must occur in the message, not the whole text.
  const char* reason;
  friend void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }
};

class BadRows : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRows, AreLeftOutAndNamedOnce) {
  const BadRow& c = GetParam();
  DrawsFixture fx(test::sampleDrawings(4));
  // Taken before the bad row goes in, as the yardstick for the later reads.
  const auto good = fx.drawings().all();
  fx.database().exec(std::string("INSERT INTO Zudoruzaredeve VALUES (") + c.values + ")");
  RecordingMessages msgs;
  setMessages(&msgs);
  // This read meets the bad row and reports it. The `upTo` below meets it again but must stay
  // silent, which is why exactly one message is expected.
  EXPECT_EQ(fx.drawings().all(), good);
  EXPECT_EQ(fx.drawings().rejected().size(), 1u);
  EXPECT_EQ(fx.drawings().upTo(QDate(2100, 1, 1)), good);
  // Detached before the first ASSERT, which may return early and would leave the global sink
  // pointing at a dead local.
  setMessages(nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(msgs.shown[0].text.find("1 row of the archive is not a valid drawing"), std::string::npos);
  EXPECT_NE(msgs.shown[0].text.find(c.reason), std::string::npos) << msgs.shown[0].text;
  // The listing still shows it, so that it can be mended.
  EXPECT_EQ(fx.drawings().rowsNewestFirst().size(), good.size() + 1);
}

// A row whose date reads is named by that date; otherwise it is named by position, here 5 because
// four sample drawings come before it. '2030-02-30' has the right shape but no such day exists, so
// it counts as unreadable too.
INSTANTIATE_TEST_SUITE_P(
    Drawings, BadRows,
    ::testing::Values(
        BadRow{"NullNumber", "'2030-01-01', 1, 2, NULL, 4, 5, 6", "2030-01-01: field s3 is not"},
        BadRow{"TextNumber", "'2030-01-01', 1, 2, 3, 'x', 5, 6", "field s4 is not"},
        BadRow{"NumberAbove42", "'2030-01-01', 1, 2, 3, 4, 5, 43", "field s6 is not"},
        BadRow{"NumberZero", "'2030-01-01', 0, 2, 3, 4, 5, 6", "field s1 is not"},
        BadRow{"Repeated", "'2030-01-01', 7, 2, 3, 7, 5, 6", "the number 7 is there twice"},
        BadRow{"DateThatDoesNotRead", "'someday', 1, 2, 3, 4, 5, 6", "row 5: the date does not read"},
        BadRow{"ImpossibleDate", "'2030-02-30', 1, 2, 3, 4, 5, 6", "row 5: the date does not read"}),
    [](const ::testing::TestParamInfo<BadRow>& i) { return std::string(i.param.name); });

// The message shown when `n` bad rows (from 10 January 2030 on) stand beside two drawings.
std::string messageForBadRows(int n) {
  DrawsFixture fx(test::sampleDrawings(2));
  // Days start at 10, so they need no zero padding. Keep `n` at 22 or less: beyond 31 January the
  // date would no longer read and the reason would change.
  for (int i = 0; i < n; ++i)
    fx.database().exec("INSERT INTO Zudoruzaredeve VALUES ('2030-01-" + std::to_string(10 + i) +
                       "', 1, 1, 1, 1, 1, 1)");
  RecordingMessages msgs;
  setMessages(&msgs);
  EXPECT_EQ(fx.drawings().all().size(), 2u);
  setMessages(nullptr);
  // ASSERT cannot be used in a function that returns a value, hence the check for an empty list in
  // the return.
  EXPECT_EQ(msgs.shown.size(), 1u);
  return msgs.shown.empty() ? std::string() : msgs.shown[0].text;
}

TEST(Drawings, ManyBadRowsAreCountedAndTheListIsCut) {
  const std::string text = messageForBadRows(12);
  EXPECT_NE(text.find("12 rows of the archive are not valid drawings"), std::string::npos);
  // Ten rows are named one by one, which leaves 12 - 10 = 2.
  EXPECT_NE(text.find("and 2 more"), std::string::npos);
}

// Ten is the most the message names one by one: all ten are there and nothing is said of more.
TEST(Drawings, TenBadRowsAreAllNamed) {
  EXPECT_EQ(messageForBadRows(10),
            "10 rows of the archive are not valid drawings and are left out of every statistic:\n"
            "- 2030-01-10: the number 1 is there twice\n"
            "- 2030-01-11: the number 1 is there twice\n"
            "- 2030-01-12: the number 1 is there twice\n"
            "- 2030-01-13: the number 1 is there twice\n"
            "- 2030-01-14: the number 1 is there twice\n"
            "- 2030-01-15: the number 1 is there twice\n"
            "- 2030-01-16: the number 1 is there twice\n"
            "- 2030-01-17: the number 1 is there twice\n"
            "- 2030-01-18: the number 1 is there twice\n"
            "- 2030-01-19: the number 1 is there twice\n"
            "Mend them in the archive window (Edit or Delete).");
}

TEST(SampleDrawings, AreTwiceAWeekWithSixDistinctNumbersAndRepeatable) {
  auto a = test::sampleDrawings(60, 7);
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a[0].date, QDate(2001, 6, 26));
  for (size_t k = 0; k < a.size(); ++k) {
    std::set<int> seen(a[k].numbers.begin(), a[k].numbers.end());
    // A set drops repeats, so six entries mean six distinct numbers. It is also sorted, so its two
    // ends are enough to check the range 1 to 42.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_GE(*seen.begin(), 1);
    EXPECT_LE(*seen.rbegin(), 42);
    if (k > 0) {
      int gap = a[k - 1].date.daysTo(a[k].date);
      EXPECT_TRUE(gap == 3 || gap == 4) << gap;
    }
  }
  // The same count and seed must give the same drawings, and another seed different ones; other
  // tests lean on this data being stable.
  auto b = test::sampleDrawings(60, 7);
  EXPECT_EQ(a.back().numbers, b.back().numbers);
  EXPECT_NE(test::sampleDrawings(60, 8).back().numbers, a.back().numbers);
}

}  // namespace
}  // namespace kp
