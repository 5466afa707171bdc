/*
 * Tests the archive of drawings through its shared globals: DatabaseEstrazioni is the open
 * database, ApriCursoreEstrazioni puts a query's rows in CursoreEstrazioni, and LeggiEstrazione
 * copies the cursor's current row into NumeriEstratti. Tests that touch the archive therefore
 * build a DrawsFixture first, then open a cursor, move it and read. The rest check the date
 * literals used in SQL and the generator of sample drawings.
 */
#include "archive/draws.h"

#include <gtest/gtest.h>

#include <set>

#include <QLocale>

#include "support/draws_fixture.h"

namespace kp {
namespace {

using test::Drawing;
using test::DrawsFixture;

// Replaces whatever cursor the caller had in CursoreEstrazioni. It steps from the last row back to
// Bof, so the result is newest first only if the query sorts oldest first. The numbers sit in
// slots 1 to 6 of NumeriEstratti, and LeggiEstrazione must run on each row before they are copied.
// With no rows, Bof holds at once and the result is empty.
std::vector<std::array<int, 6>> walkNewestFirst(const std::string& sql) {
  std::vector<std::array<int, 6>> out;
  ApriCursoreEstrazioni(sql);
  CursoreEstrazioni->MoveLast();
  while (!CursoreEstrazioni->Bof()) {
    LeggiEstrazione();
    out.push_back({NumeriEstratti[1], NumeriEstratti[2], NumeriEstratti[3], NumeriEstratti[4],
                   NumeriEstratti[5], NumeriEstratti[6]});
    CursoreEstrazioni->MovePrevious();
  }
  return out;
}

TEST(LeggiEstrazione, CopiesTheNumbersInStoredOrder) {
  // The numbers are out of order on purpose: a reader that sorted them would give 3 first instead
  // of 40.
  DrawsFixture fx({{QDate(2003, 5, 6), {40, 3, 17, 22, 9, 31}}});
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  CursoreEstrazioni->MoveLast();
  LeggiEstrazione();
  EXPECT_EQ((std::array<int, 6>{NumeriEstratti[1], NumeriEstratti[2], NumeriEstratti[3],
                                NumeriEstratti[4], NumeriEstratti[5], NumeriEstratti[6]}),
            (std::array<int, 6>{40, 3, 17, 22, 9, 31}));
}

TEST(LeggiEstrazione, TakesFractionalValuesToTheEvenNeighbour) {
  DrawsFixture fx({{QDate(2003, 5, 6), {1, 2, 3, 4, 5, 6}}});
  // 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4, while 7.4 and 40.6 go to the
  // nearest, 7 and 41. Rounding halves up would turn 2.5 into 3, and cutting the fraction would
  // turn 3.5 into 3.
  DatabaseEstrazioni->exec("UPDATE Zudoruzaredeve SET s1 = 2.5, s2 = 3.5, s3 = 7.4, s4 = 40.6");
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  LeggiEstrazione();
  EXPECT_EQ(NumeriEstratti[1], 2);
  EXPECT_EQ(NumeriEstratti[2], 4);
  EXPECT_EQ(NumeriEstratti[3], 7);
  EXPECT_EQ(NumeriEstratti[4], 41);
}

TEST(DataSql, WritesMonthDayYearWithoutLeadingZerosInAnyLocale) {
  // Keeps the default locale, which is shared by the whole process, so that it can be put back for
  // the tests that run later.
  const QLocale saved;
  struct Case {
    QDate date;
    const char* literal;
  };
  const Case cases[] = {{QDate(2003, 12, 1), "#12/1/2003#"},
                        {QDate(2004, 1, 15), "#1/15/2004#"},
                        {QDate(2002, 3, 7), "#3/7/2002#"},
                        {QDate(1999, 10, 31), "#10/31/1999#"}};
  for (const QLocale& loc : {QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::Italian, QLocale::Italy),
                             QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(loc);
    for (const Case& c : cases) EXPECT_EQ(DataSql(c.date), c.literal) << loc.name().toStdString();
  }
  QLocale::setDefault(saved);
}

TEST(DrawsDatabase, WholeTableIsOldestFirstAlsoAfterAnOlderDrawingIsReplaced) {
  // Written out of date order on purpose.
  DrawsFixture fx({{QDate(2004, 2, 3), {1, 2, 3, 4, 5, 6}},
                   {QDate(2004, 1, 6), {7, 8, 9, 10, 11, 12}},
                   {QDate(2004, 1, 20), {13, 14, 15, 16, 17, 18}}});
  auto walk = walkNewestFirst(sql::TuttoArchivio);
  ASSERT_EQ(walk.size(), 3u);
  EXPECT_EQ(walk[0][0], 1);
  EXPECT_EQ(walk[2][0], 7);

  // An edit of the oldest drawing: delete by its date, insert the new row at the end.
  DatabaseEstrazioni->Execute(std::string(sql::CancellaData) + DataSql(QDate(2004, 1, 6)));
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  CursoreEstrazioni->AddNew();
  // 13 January is still before 20 January, so this row must come out as the oldest although it is
  // written last. Rows taken in written order would put it first in the walk.
  CursoreEstrazioni->setField("Data", QDate(2004, 1, 13));
  for (int i = 1; i <= 6; ++i) CursoreEstrazioni->setField("s" + std::to_string(i), int64_t{20 + i});
  CursoreEstrazioni->Update();

  walk = walkNewestFirst(sql::TuttoArchivio);
  ASSERT_EQ(walk.size(), 3u);
  EXPECT_EQ(walk[0][0], 1);   // still the newest
  EXPECT_EQ(walk[1][0], 13);
  EXPECT_EQ(walk[2][0], 21);  // the edited one, now the oldest
}

TEST(DrawsDatabase, BothTableNamesReachTheDraws) {
  DrawsFixture fx(test::sampleDrawings(5));
  for (const char* q : {sql::TuttoArchivio, sql::AnalisiRitardi, sql::RitardiAmbi}) {
    ApriCursoreEstrazioni(q);
    EXPECT_EQ(CursoreEstrazioni->RecordCount(), 5) << q;
  }
}

TEST(DrawsDatabase, DeleteByDateRemovesEveryDrawingOfThatDate) {
  DrawsFixture fx({{QDate(2004, 1, 6), {1, 2, 3, 4, 5, 6}},
                   {QDate(2004, 1, 9), {7, 8, 9, 10, 11, 12}},
                   {QDate(2004, 1, 9), {13, 14, 15, 16, 17, 18}}});
  // The statement ends where the date belongs, so the literal #1/9/2004# is simply appended. Two
  // drawings share that date and both must go.
  DatabaseEstrazioni->Execute(std::string(sql::CancellaData) + DataSql(QDate(2004, 1, 9)));
  auto walk = walkNewestFirst(sql::TuttoArchivio);
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0][0], 1);
}

TEST(DrawsDatabase, WalkOverAnEmptyArchiveDoesNothing) {
  DrawsFixture fx({});
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  EXPECT_TRUE(CursoreEstrazioni->Bof());
  EXPECT_TRUE(CursoreEstrazioni->Eof());
  EXPECT_EQ(CursoreEstrazioni->RecordCount(), 0);
  // walkNewestFirst calls MoveLast without looking for rows first, so it must not throw here.
  EXPECT_NO_THROW(CursoreEstrazioni->MoveLast());
  EXPECT_TRUE(CursoreEstrazioni->Bof());
  EXPECT_TRUE(walkNewestFirst(sql::TuttoArchivio).empty());
}

TEST(DrawsDatabase, IsHeldExclusivelyAndRefusesAWrongPassword) {
  DrawsFixture fx(test::sampleDrawings(3));
  try {
    // Opening and reading are tried together, while the fixture still holds the file: a refusal at
    // either step is accepted, provided its kind is Locked.
    Database::open(fx.path(), test::kFixturePassword, false)->OpenRecordset(sql::TuttoArchivio);
    ADD_FAILURE() << "a second connection could read the held archive";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbError::Kind::Locked);
  }

  // Gives up the hold on the file, so that the next attempt fails for its password and not for the
  // lock. The shared cursor must be gone as well.
  setDatabaseEstrazioni(nullptr);
  EXPECT_FALSE(CursoreEstrazioni);
  try {
    ApriDatabaseEstrazioni(fx.path(), "notright");
    ADD_FAILURE() << "opened with a wrong password";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbError::Kind::WrongPassword);
  }
  // A failed open must leave the global empty, not half set.
  EXPECT_FALSE(DatabaseEstrazioni);
  // The file is intact after the refused attempt.
  ApriDatabaseEstrazioni(fx.path(), test::kFixturePassword);
  ApriCursoreEstrazioni(sql::TuttoArchivio);
  EXPECT_EQ(CursoreEstrazioni->RecordCount(), 3);
}

TEST(SampleDrawings, AreTwiceAWeekWithSixDistinctNumbersAndRepeatable) {
  auto a = test::sampleDrawings(60, 7);
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a[0].date, QDate(2001, 6, 26));
  for (size_t k = 0; k < a.size(); ++k) {
    // The set drops repeats, so a size of 6 means six distinct numbers; being sorted, its two ends
    // are the lowest and the highest.
    std::set<int> seen(a[k].n.begin(), a[k].n.end());
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_GE(*seen.begin(), 1);
    EXPECT_LE(*seen.rbegin(), 42);
    if (k > 0) {
      int gap = a[k - 1].date.daysTo(a[k].date);
      // Two drawings a week apart from each other by 3 and 4 days make up the 7.
      EXPECT_TRUE(gap == 3 || gap == 4) << gap;
    }
  }
  auto b = test::sampleDrawings(60, 7);
  EXPECT_EQ(a.back().n, b.back().n);
  // Another second argument must give other numbers, or the match above would prove little.
  EXPECT_NE(test::sampleDrawings(60, 8).back().n, a.back().n);
}

}  // namespace
}  // namespace kp
