/*
 * Tests a SQLite layer with a cursor interface on keyed files in a temporary folder. make creates
 * the file and fills the draws table with plain SQL, openDraws opens it with the alias and the
 * natural order, and a test then reads or changes it through a recordset. Several tests close the
 * connection and open the file again before they check, so they see what was stored and not what
 * was held in memory. Other tests cover failed opens, locks, the translation of SQL, transactions
 * and field conversions.
 */
#include "platform/data/database.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kp {
namespace {

using ::testing::HasSubstr;

// SQLite does not enforce the declared type DATE and keeps an ISO date as text, so the format of
// that column has to be guarded by the layer above it.
constexpr const char* kSchema =
    "CREATE TABLE Zudoruzaredeve (Data DATE NOT NULL, s1 INTEGER, s2 INTEGER, s3 INTEGER, "
    "s4 INTEGER, s5 INTEGER, s6 INTEGER);"
    "CREATE TABLE Appunti (Testo TEXT);";
constexpr const char* kPassword = "abcdefgh";

struct Row {
  const char* date;  // ISO
  int s1;
};

// A keyed file in a temporary folder, with the draws table holding `rows` in the given order.
class DbFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  std::string path(const char* name = "draws.res") const { return dir_.filePath(name).toStdString(); }

  // The order of `rows` becomes the order of entry, which decides between drawings of the same
  // date. The connection closes on return, so a test can then open the file exclusively.
  void make(const std::vector<Row>& rows, const std::string& password = kPassword) {
    createDatabaseFile(path(), password, kSchema);
    auto db = Database::open(path(), password, false);
    for (const Row& r : rows)
      db->exec(std::string("INSERT INTO Zudoruzaredeve VALUES ('") + r.date + "'," +
               std::to_string(r.s1) + ",2,3,4,5,6)");
  }

  // The alias and the order are set on the opened object and not stored in the file, so they are
  // given again for each connection.
  std::unique_ptr<Database> openDraws(bool exclusive = false) {
    auto db = Database::open(path(), kPassword, exclusive);
    db->addTableAlias("RuduzVeltriano", "Zudoruzaredeve");
    db->setNaturalOrder("Zudoruzaredeve", "Data");
    return db;
  }

  // The dates of a cursor, first to last.
  static std::vector<std::string> dates(Dynaset& ds) {
    std::vector<std::string> out;
    // Starts from the first row wherever the cursor stood, and leaves it past the last one.
    for (ds.MoveFirst(); !ds.Eof(); ds.MoveNext()) out.push_back(ds["Data"].toString());
    return out;
  }

  // Opens a connection of its own, so a test must have let go of an exclusive one before it calls
  // this.
  std::vector<std::string> storedDates() {
    auto db = openDraws();
    return dates(*db->OpenRecordset("SELECT * FROM Zudoruzaredeve"));
  }

  QTemporaryDir dir_;
};

TEST_F(DbFixture, MissingFileIsReportedAndNeverCreated) {
  try {
    Database::open(path(), kPassword, true);
    FAIL() << "opened a missing file";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbError::Kind::Missing);
    EXPECT_THAT(e.what(), HasSubstr("does not exist"));
  }
  // SQLite creates a missing file on a plain open. The empty listing shows that neither the
  // database nor a file beside it was made.
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Three misfits are told apart: a wrong key, no key for a keyed file, and a key for a file that
// has none.
TEST_F(DbFixture, KeyThatDoesNotFitIsRefusedAsSuch) {
  struct Case {
    const char* made;
    const char* given;
    DbError::Kind kind;
    const char* says;
  } cases[] = {
      {"abcdefgh", "abcdefgx", DbError::Kind::WrongPassword, "password is wrong"},
      {"abcdefgh", "", DbError::Kind::NotDatabase, "is not a database"},
      {"", "abcdefgh", DbError::Kind::NotEncrypted, "not encrypted with the configured password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.made) + " / " + c.given);
    // createDatabaseFile refuses a file that exists, so the one from the previous case has to go
    // first.
    std::filesystem::remove(path());
    createDatabaseFile(path(), c.made, kSchema);
    try {
      Database::open(path(), c.given, true);
      FAIL() << "opened with the wrong key";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_THAT(e.what(), HasSubstr(c.says));
      // Both the right and the wrong key begin with these seven letters, so either of them would
      // be caught in a message.
      EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("abcdefg")));  // no key in messages
    }
    // The refused attempt must leave the file as usable as before with the key it was made with.
    EXPECT_NO_THROW(Database::open(path(), c.made, true));
  }
}

TEST_F(DbFixture, FileHeldExclusivelyIsLockedForASecondConnection) {
  make({{"2002-03-07", 1}});
  {
    auto holder = openDraws(true);
    // An exclusive holder keeps out a shared open as well as another exclusive one.
    for (bool exclusive : {true, false}) {
      SCOPED_TRACE(exclusive);
      try {
        Database::open(path(), kPassword, exclusive);
        FAIL() << "second open succeeded";
      } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Locked);
        EXPECT_THAT(e.what(), HasSubstr("in use"));
      }
    }
    // The holder itself keeps working.
    EXPECT_EQ(holder->OpenRecordset("SELECT * FROM Zudoruzaredeve")->RecordCount(), 1);
  }
  // The holder was destroyed at the end of its block, and the lock went with it.
  EXPECT_NO_THROW(Database::open(path(), kPassword, true));
}

// Run by the test below in a second process of this program.
TEST(DatabaseLockChild, DISABLED_OpensTheFile) {
  // Both variables are set by the parent test. Without them the test skips itself, so running it
  // alone does no harm.
  const char* file = std::getenv("KP_LOCK_CHILD_DB");
  const char* expect = std::getenv("KP_LOCK_CHILD_EXPECT");
  if (!file || !expect) GTEST_SKIP();
  // Ends as Open, Locked or the text of some other error, so a mismatch shows what happened in the
  // child process.
  std::string result = "Open";
  try {
    Database::open(file, kPassword, true);
  } catch (const DbError& e) {
    result = e.kind() == DbError::Kind::Locked ? "Locked" : e.what();
  }
  EXPECT_EQ(result, expect);
}

TEST_F(DbFixture, FileHeldExclusivelyIsLockedForAnotherProcess) {
  make({{"2002-03-07", 1}});
  // Starts this same program again with a filter for the child test. The exit code is not enough,
  // since a skipped test or a filter that matches nothing also ends with 0, so the output must
  // report one passed test.
  auto runChild = [&](const char* expect) {
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KP_LOCK_CHILD_DB", QString::fromStdString(path()));
    env.insert("KP_LOCK_CHILD_EXPECT", expect);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=DatabaseLockChild.*"});
    EXPECT_TRUE(child.waitForFinished(60000));
    QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  };
  {
    // Held by this process while the child tries to open the file; the second run comes after the
    // block has released it.
    auto holder = openDraws(true);
    runChild("Locked");
  }
  runChild("Open");
}

// Dates between # signs are read month first, so #3/7/2002# becomes '2002-03-07'. A SELECT on the
// draws table gets the natural order if it has none, and rowid is added after any date order so
// that equal dates keep their order of entry. A DELETE gets no order.
TEST_F(DbFixture, TranslationOfDatesAliasesAndNaturalOrder) {
  make({});
  auto db = openDraws();
  struct Case {
    const char* program;
    const char* sent;
  } cases[] = {
      {"SELECT * FROM Zudoruzaredeve", "SELECT * FROM Zudoruzaredeve ORDER BY Data, rowid"},
      {"select * from RuduzVeltriano", "select * from Zudoruzaredeve ORDER BY Data, rowid"},
      {"SELECT * FROM RUDUZVELTRIANO ORDER BY Data", "SELECT * FROM Zudoruzaredeve ORDER BY Data, rowid"},
      {"SELECT * FROM Zudoruzaredeve ORDER BY Data ASC",
       "SELECT * FROM Zudoruzaredeve ORDER BY Data ASC, rowid"},
      {"SELECT * FROM Zudoruzaredeve ORDER BY Data DESC",
       "SELECT * FROM Zudoruzaredeve ORDER BY Data DESC, rowid"},
      {"SELECT * FROM Zudoruzaredeve WHERE Data <= #12/1/2003#",
       "SELECT * FROM Zudoruzaredeve WHERE Data <= '2003-12-01' ORDER BY Data, rowid"},
      {"SELECT * FROM Zudoruzaredeve where Data >= #1/15/2004# AND Data <= #3/7/2002#",
       "SELECT * FROM Zudoruzaredeve where Data >= '2004-01-15' AND Data <= '2002-03-07' ORDER BY "
       "Data, rowid"},
      {"DELETE FROM Zudoruzaredeve WHERE Data = #3/7/2002#",
       "DELETE FROM Zudoruzaredeve WHERE Data = '2002-03-07'"},
      {"DELETE FROM RuduzVeltriano", "DELETE FROM Zudoruzaredeve"},
      // Only whole names are aliases; quoted text and other tables stay as written.
      {"SELECT RuduzVeltrianoX FROM Appunti", "SELECT RuduzVeltrianoX FROM Appunti"},
      {"SELECT * FROM Appunti WHERE Testo = 'RuduzVeltriano #1/1/2000#'",
       "SELECT * FROM Appunti WHERE Testo = 'RuduzVeltriano #1/1/2000#'"},
  };
  for (const Case& c : cases) EXPECT_EQ(db->translate(c.program), c.sent) << c.program;

  // 30 February does not exist and dashes are not the separator; both throw and do not pass
  // through as written.
  for (const char* bad : {"SELECT * FROM Zudoruzaredeve WHERE Data = #2/30/2002#",
                          "SELECT * FROM Zudoruzaredeve WHERE Data = #3-7-2002#"}) {
    EXPECT_THROW(db->translate(bad), DbError) << bad;
  }
}

// The file starts with 7 March (1) and 14 March (2), then 1 March (3) and a second 7 March (4) are
// added. Sorted by date and then by entry, s1 reads 3, 1, 4, 2.
TEST_F(DbFixture, NaturalOrderIsByDateThenInsertion) {
  make({{"2002-03-07", 1}, {"2002-03-14", 2}});
  auto db = openDraws();
  {
    auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
    ds->AddNew();  // older than everything stored
    ds->setField("Data", QDate(2002, 3, 1));
    ds->setField("s1", int64_t{3});
    ds->Update();
    ds->AddNew();  // same date as the first row, entered later
    ds->setField("Data", std::string("2002-03-07"));
    ds->setField("s1", int64_t{4});
    ds->Update();
  }
  auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  ds->MoveLast();
  EXPECT_EQ(ds->field("Data").toDate(), QDate(2002, 3, 14));
  std::vector<int> s1;
  for (ds->MoveFirst(); !ds->Eof(); ds->MoveNext()) s1.push_back(ds->field("s1").toInt16());
  EXPECT_EQ(s1, (std::vector<int>{3, 1, 4, 2}));

  // An edit of the newest drawing to an older date (delete, then insert).
  db->Execute("DELETE FROM Zudoruzaredeve WHERE Data = #3/14/2002#");
  ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  ds->AddNew();
  ds->setField("Data", QDate(2002, 2, 1));
  ds->Update();
  ds = db->OpenRecordset("select * from RuduzVeltriano");
  // 14 March is gone and 1 February sorts to the front, so the last row is now the later of the
  // two drawings of 7 March.
  ds->MoveLast();
  EXPECT_EQ(ds->field("Data").toDate(), QDate(2002, 3, 7));
  EXPECT_EQ(ds->field("s1").toInt16(), 4);
}

TEST_F(DbFixture, DeleteByADateRemovesEveryDrawingOfIt) {
  make({{"2002-03-05", 1}, {"2002-03-07", 2}, {"2002-03-07", 3}, {"2002-03-09", 4}});
  // The database is a temporary of this statement, so its connection is closed before storedDates
  // opens the file.
  openDraws()->Execute("DELETE FROM Zudoruzaredeve WHERE Data = #3/7/2002#");
  EXPECT_EQ(storedDates(), (std::vector<std::string>{"2002-03-05", "2002-03-09"}));
}

TEST_F(DbFixture, AddEditAndDeleteReachTheFile) {
  make({{"2002-03-05", 1}, {"2002-03-07", 2}, {"2002-03-09", 3}});
  {
    auto db = openDraws(true);
    auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
    ds->AddNew();
    ds->setField("Data", QDate(2002, 3, 12));
    ds->setField("s1", std::string("33"));  // a typed text; the column keeps a number
    // Field names match without regard to case, so S2 reaches the column s2.
    ds->setField("S2", 41.0);
    ds->Update();
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(ds->field("Data").toDate(), QDate(2002, 3, 12));  // the new row is current
    EXPECT_TRUE(std::holds_alternative<int64_t>(ds->field("s1").value()));

    ds->MoveFirst();
    ds->Edit();
    ds->setField("s1", int64_t{40});
    EXPECT_EQ(ds->field("s1").toInt16(), 40);  // reads the row being edited
    ds->Update();

    ds->MoveNext();  // 2002-03-07
    // The rows are 5, 7, 9 and 12 March and the cursor is on the second. After the delete it
    // stands on the 9th, without a MoveNext.
    ds->Delete();
    EXPECT_EQ(ds->field("Data").toString(), "2002-03-09");  // where the row was
    EXPECT_EQ(ds->RecordCount(), 3);
    ds->MoveLast();
    // No row follows the last one, so the cursor ends up past the end.
    ds->Delete();
    EXPECT_TRUE(ds->Eof());
  }
  auto db = openDraws();
  auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  EXPECT_EQ(dates(*ds), (std::vector<std::string>{"2002-03-05", "2002-03-09"}));
  ds->MoveFirst();
  EXPECT_EQ(ds->field("s1").toInt16(), 40);
  EXPECT_EQ(ds->field("s2").toInt16(), 2);

  // The file itself keeps dates as ISO text.
  sqlite3_stmt* st = nullptr;
  // Goes past the cursor layer to SQLite itself, because typeof tells how the value is stored and
  // not how the column was declared.
  ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT typeof(Data), Data FROM Zudoruzaredeve", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "text");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "2002-03-05");
  // A statement left open would keep SQLite from closing the connection fully.
  sqlite3_finalize(st);
}

// The loop has no MoveNext and ends only because Delete puts the cursor on the following row, or
// past the end after the last: three rows take three passes.
TEST_F(DbFixture, WhileNotEofDeleteEmptiesTheTable) {
  make({{"2002-03-05", 1}, {"2002-03-07", 2}, {"2002-03-09", 3}});
  auto db = openDraws();
  auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  while (!ds->Eof()) ds->Delete();
  EXPECT_EQ(db->OpenRecordset("SELECT * FROM Zudoruzaredeve")->RecordCount(), 0);
}

TEST_F(DbFixture, TextIsBoundNotSpliced) {
  make({{"2002-03-05", 1}});
  // Spliced into a statement, the quote would end the text early and the rest would empty the
  // draws table. The count of 1 at the end shows that it did not run.
  const std::string note = "it's \"mine\"'); DELETE FROM Zudoruzaredeve; --";
  {
    auto db = openDraws();
    auto ds = db->OpenRecordset("SELECT * FROM Appunti");
    ds->AddNew();
    ds->setField("Testo", note);
    ds->Update();
    // Update left the new row current, so it can be edited without a move.
    ds->Edit();
    ds->setField("Testo", note + "\nsecond line");
    ds->Update();
  }
  auto db = openDraws();
  auto ds = db->OpenRecordset("SELECT * FROM Appunti");
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->field("testo").toString(), note + "\nsecond line");
  EXPECT_EQ(db->OpenRecordset("SELECT * FROM Zudoruzaredeve")->RecordCount(), 1);
}

// A wrong format, a day that does not exist, a number and an invalid QDate are all refused, each
// when the field is set and not later at Update.
TEST_F(DbFixture, DateFieldTakesOnlyDates) {
  make({});
  auto db = openDraws();
  auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  ds->AddNew();
  for (DbValue bad : {DbValue(std::string("3/9/2002")), DbValue(std::string("2002-02-30")),
                      DbValue(int64_t{37324}), DbValue(QDate())}) {
    EXPECT_THROW(ds->setField("Data", bad), DbError);
  }
  EXPECT_THROW(ds->setField("Nope", int64_t{1}), DbError);
  // The refused values did not end the AddNew. Cancelling drops the pending row, so the table
  // stays empty.
  ds->CancelUpdate();
  EXPECT_EQ(db->OpenRecordset("SELECT * FROM Zudoruzaredeve")->RecordCount(), 0);
}

TEST_F(DbFixture, RollbackLeavesTheFileAsItWas) {
  make({{"2002-03-05", 1}, {"2002-03-07", 2}});
  const auto before = storedDates();
  {
    auto db = openDraws(true);
    // Declared after the connection and therefore destroyed before it, so the rollback still has
    // an open database to work on.
    Database::Transaction tx(*db);
    db->Execute("DELETE FROM Zudoruzaredeve WHERE Data = #3/5/2002#");
    auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
    ds->AddNew();
    ds->setField("Data", QDate(2002, 3, 9));
    ds->Update();
    // No commit: as if a later step had failed.
  }
  EXPECT_EQ(storedDates(), before);

  {
    auto db = openDraws(true);
    Database::Transaction outer(*db);
    db->Execute("DELETE FROM Zudoruzaredeve WHERE Data = #3/5/2002#");
    {
      Database::Transaction inner(*db);
      db->Execute("DELETE FROM Zudoruzaredeve WHERE Data = #3/7/2002#");
    }  // the inner one fails: only its own work goes
    // Keeps the removal of 5 March. The removal of 7 March was undone with the inner transaction,
    // so that date is the one left.
    outer.commit();
  }
  EXPECT_EQ(storedDates(), (std::vector<std::string>{"2002-03-07"}));
}

// A cursor can stand one place before the first row or one past the last, and reading a field
// there throws. On an empty result both ends are true at once, and moving does no harm.
TEST_F(DbFixture, EndsOfACursor) {
  make({{"2002-03-05", 1}, {"2002-03-07", 2}});
  auto db = openDraws();
  db->exec("DELETE FROM Appunti");
  auto empty = db->OpenRecordset("SELECT * FROM Appunti");
  EXPECT_TRUE(empty->Bof() && empty->Eof());
  EXPECT_EQ(empty->RecordCount(), 0);
  empty->MoveLast();
  EXPECT_TRUE(empty->Bof() && empty->Eof());
  EXPECT_THROW((*empty)["Testo"], DbError);

  auto ds = db->OpenRecordset("SELECT * FROM Zudoruzaredeve");
  EXPECT_FALSE(ds->Bof() || ds->Eof());
  EXPECT_EQ(ds->field("s1").toInt16(), 1);  // a fresh cursor is on its first row
  ds->MovePrevious();
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_THROW(ds->field("s1"), DbError);
  ds->MovePrevious();  // stays before the first row
  // One step is enough to be on the first row again, which shows that the second MovePrevious did
  // not go further back.
  ds->MoveNext();
  EXPECT_EQ(ds->field("s1").toInt16(), 1);
  ds->MoveLast();
  ds->MoveNext();
  EXPECT_TRUE(ds->Eof());
  EXPECT_FALSE(ds->Bof());
  ds->MovePrevious();
  EXPECT_EQ(ds->field("s1").toInt16(), 2);
}

// toInt16 rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. It takes the number at the start
// of a text, limits 100000 to 32767, and gives 0 for null and for a date. toString leaves stored
// text as it is.
TEST(DatabaseField, Conversions) {
  struct Case {
    DbValue v;
    int16_t i16;
    std::string text;
  } cases[] = {
      {int64_t{40}, 40, "40"},
      {2.5, 2, "2.5"},
      {3.5, 4, "3.5"},
      {std::string(" 12abc"), 12, " 12abc"},
      {std::string("x"), 0, "x"},
      {int64_t{100000}, 32767, "100000"},
      {std::monostate{}, 0, ""},
      {QDate(2002, 3, 7), 0, "2002-03-07"},
  };
  for (const Case& c : cases) {
    Field f(&c.v);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(f.toInt16(), c.i16);
    EXPECT_EQ(f.toString(), c.text);
  }
  // Only ISO text is read as a date. Other text gives an invalid QDate and no exception, unlike
  // setField on a date column.
  DbValue iso = std::string("2002-03-07"), junk = std::string("7/3/2002");
  EXPECT_EQ(Field(&iso).toDate(), QDate(2002, 3, 7));
  EXPECT_FALSE(Field(&junk).toDate().isValid());
}

TEST_F(DbFixture, CreatingNeverTouchesAnExistingFile) {
  { std::ofstream(path()) << "keep me"; }
  EXPECT_THROW(createDatabaseFile(path(), kPassword, kSchema), DbError);
  std::ifstream in(path());
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep me");

  // A schema that fails leaves nothing behind.
  EXPECT_THROW(createDatabaseFile(path("other.res"), kPassword, "CREATE TABLE broken ("), DbError);
  // The unfinished CREATE TABLE fails. A file left behind would also block the next attempt, since
  // creating refuses a name that exists.
  EXPECT_FALSE(std::filesystem::exists(path("other.res")));
}

}  // namespace
}  // namespace kp
