/*
 * Tests the scratch that keeps the working rows of CalcolaRitardoAmbi in the Coppie table of a
 * database file, using the in-memory scratch as the model for the result. One step is append,
 * readBack and deleteAll, in that order, and the table must be empty afterwards. The fixture
 * builds the file in a temporary folder. A parameterised suite supplies files that cannot be used
 * and expects a message and unready tables, and the last test makes a step fail in the middle.
 */
#include "statistics/skips/pairs_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/data/database.h"
#include "skips_support.h"
#include "statistics/skips/skipped_sets.h"

namespace kp::skips {
namespace {

constexpr const char* kSchema = "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)";

class PairsDatabase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string path(const char* name = "coppie.mpf") const {
    return dir_.filePath(name).toStdString();
  }
  // Writes to the default path, so a test has one database; tests pass another schema to leave out
  // a table or field or to add a trigger.
  std::string make(const std::string& schema = kSchema) const {
    createDatabaseFile(path(), "", schema);
    return path();
  }
  // Counts through an opening of its own, separate from the one a scratch may hold.
  int rowsIn(const std::string& file) const {
    auto db = Database::open(file, "", false);
    return db->OpenRecordset("select * from Coppie")->RecordCount();
  }
  // Folders are listed too, because one of the unusable cases puts a folder where the file should
  // be.
  QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

  QTemporaryDir dir_;
  MemoryProgress bar_;
};

// Pairs are compared place by place, so the same pairs in another order give false. That is what
// exposes a different ordering of equal skips.
bool sameTables(const TabellePartner& x, const TabellePartner& y) {
  if (x.RitardoCoppie != y.RitardoCoppie || x.Compagni != y.Compagni) return false;
  for (size_t p = 0; p < x.CoppieOrdinate.size(); ++p) {
    const auto &a = x.CoppieOrdinate[p], &b = y.CoppieOrdinate[p];
    if (a.a != b.a || a.b != b.b || a.rit != b.rit) return false;
  }
  return true;
}

QByteArray bytesOf(const std::string& file) {
  QFile f(QString::fromStdString(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(PairsDatabase, OrdersAsTheTableInMemoryAndLeavesTheFileAsItWas) {
  const std::string file = make();
  const QByteArray before = bytesOf(file);
  // Few drawings leave most pairs at -1: the order of equal skips is what is checked.
  for (int drawings : {0, 12, 300}) {
    SCOPED_TRACE(std::to_string(drawings) + " drawings");
    const auto a = test::randomArchive(drawings, unsigned(drawings) + 5);
    // Each round takes a new scratch on the same file, so a round also depends on the one before
    // having left the file usable.
    DatabasePairsScratch onFile(file);
    MemoryPairsScratch inMemory;
    const auto got = CalcolaRitardoAmbi(a, onFile, bar_);
    const auto expected = CalcolaRitardoAmbi(a, inMemory, bar_);
    ASSERT_TRUE(got.tables.ready) << got.message;
    EXPECT_TRUE(got.message.empty());
    EXPECT_TRUE(sameTables(got.tables, expected.tables));
    // Stricter than an empty table: rows inserted, committed and deleted again could leave other
    // bytes in the file.
    EXPECT_EQ(bytesOf(file), before);
  }
  EXPECT_EQ(rowsIn(file), 0);
  EXPECT_EQ(files(), QStringList{"coppie.mpf"});  // no journal or other file left behind
}

TEST_F(PairsDatabase, OneStepGivesBackItsRowsDescendingEqualSkipsReversed) {
  DatabasePairsScratch s(make());
  // A row without a first number is stored with NULL in Uno. Skips of 5 and -1 occur twice to show
  // how ties are ordered.
  const std::vector<ScratchRow> rows = {
      {1, 2, 5}, {std::nullopt, 7, -1}, {3, 4, 5}, {5, 6, 300}, {std::nullopt, 8, -1}};
  s.append(rows);
  // Skip 300 leads. Of the two rows with 5, the one appended later, {3, 4}, comes first, and
  // likewise partner 8 precedes 7 at -1.
  const std::vector<ScratchRow> expected = {
      {5, 6, 300}, {3, 4, 5}, {1, 2, 5}, {std::nullopt, 8, -1}, {std::nullopt, 7, -1}};
  EXPECT_EQ(s.readBack(), expected);
  s.deleteAll();
  // Counted while the scratch still exists, so after deleteAll it must let another opening read
  // the file.
  EXPECT_EQ(rowsIn(path()), 0);
  // The next step begins on an empty table.
  s.append(std::vector<ScratchRow>{{7, 8, 1}});
  EXPECT_EQ(s.readBack(), (std::vector<ScratchRow>{{7, 8, 1}}));
  s.deleteAll();
}

TEST_F(PairsDatabase, RowsLeftInTheTableBeforeAStepAreNotReadBack) {
  const std::string file = make();
  {
    auto db = Database::open(file, "", false);
    // With skip 999 the first of these rows would head the descending order if it were read back.
    db->exec("INSERT INTO Coppie VALUES (9, 10, 999); INSERT INTO Coppie VALUES (NULL, 3, 1)");
  }
  DatabasePairsScratch s(file);
  s.append(std::vector<ScratchRow>{{1, 2, 0}});
  EXPECT_EQ(s.readBack(), (std::vector<ScratchRow>{{1, 2, 0}}));
  s.deleteAll();
  // The rows that were there beforehand are gone too, not just the one appended.
  EXPECT_EQ(rowsIn(file), 0);
}

struct Unusable {
  // Selects the setup in the test body and also becomes the test's name, so it must be unique and
  // made of letters, digits or underscores.
  const char* name;
  const char* expected;  // a part of the message
  friend void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }
};

class PairsDatabaseUnusable : public PairsDatabase,
                              public ::testing::WithParamInterface<Unusable> {};

TEST_P(PairsDatabaseUnusable, GivesAMessageEmptyTablesAndCreatesNothing) {
  const std::string name = GetParam().name;
  // Declared outside the branches because the lock or open transaction has to last through the
  // first calculation.
  std::unique_ptr<Database> holder;
  if (name == "Missing") {
  } else if (name == "AFolder") {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("coppie.mpf"));
  } else if (name == "NotADatabase") {
    QFile f(QString::fromStdString(path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1024, 'x'));
  } else if (name == "NoTable") {
    make("CREATE TABLE Appunti (Testo TEXT)");
  } else if (name == "NoField") {
    make("CREATE TABLE Coppie (Uno INTEGER, Due INTEGER)");
  } else if (name == "Locked") {
    holder = Database::open(make(), "", /*exclusive=*/true);
  } else if (name == "BeingWritten") {
    // Another program in the middle of a write: reading works, the step's first write does not.
    holder = Database::open(make(), "", /*exclusive=*/false);
    holder->exec("BEGIN IMMEDIATE");
  }
  // Taken after the setup, so any difference later comes from the scratch. In the Missing case
  // this shows that opening does not create the file.
  const QStringList before = files();

  DatabasePairsScratch s(path());
  const auto load = CalcolaRitardoAmbi(test::randomArchive(50, 3), s, bar_);
  EXPECT_FALSE(load.tables.ready);
  EXPECT_NE(load.message.find(GetParam().expected), std::string::npos) << load.message;
  EXPECT_NE(load.message.find("coppie.mpf"), std::string::npos) << load.message;
  // A failed load must not leave the bar partly filled.
  EXPECT_EQ(bar_.value(), 0);
  EXPECT_EQ(files(), before);

  // The search on failed tables finds nothing, and nothing fails.
  const auto found = CercaFormazioni(load.tables, ParametriFormazioni{}, bar_);
  EXPECT_TRUE(found.Risultati.empty());

  if (holder) {
    // Destroying the holder closes its database and ends its open transaction. The scratch is the
    // same object as before, so it must not hold on to the earlier failure.
    holder.reset();  // once the other program lets go, the same scratch works
    const auto again = CalcolaRitardoAmbi(test::randomArchive(50, 3), s, bar_);
    EXPECT_TRUE(again.tables.ready) << again.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PairsDatabaseUnusable,
    ::testing::Values(Unusable{"Missing", "does not exist"}, Unusable{"AFolder", "is not a file"},
                      Unusable{"NotADatabase", "not a database"},
                      Unusable{"NoTable", "has no table Coppie"},
                      Unusable{"NoField", "has no field Rit"},
                      Unusable{"Locked", "in use by another program"},
                      Unusable{"BeingWritten", "in use by another program"}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

TEST_F(PairsDatabase, AStepThatFailsHalfWayLeavesTheTableAsItWas) {
  // The file refuses the partner rows of one number: pairs step done, a later step fails.
  const std::string file = make(std::string(kSchema) +
                                "; CREATE TRIGGER refuse BEFORE INSERT ON Coppie "
                                "WHEN NEW.Uno IS NULL AND NEW.Due = 30 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  DatabasePairsScratch s(file);
  // The trigger lets the pair rows through, since they have a number in Uno, and stops only at the
  // partner row with Due 30.
  const auto load = CalcolaRitardoAmbi(test::randomArchive(80, 4), s, bar_);
  EXPECT_FALSE(load.tables.ready);
  EXPECT_NE(load.message.find("disk full"), std::string::npos) << load.message;
  // RAISE(ABORT) undoes only the failing statement, so the rows inserted earlier in that step have
  // to be removed by the scratch.
  EXPECT_EQ(rowsIn(file), 0);
  EXPECT_EQ(files(), QStringList{"coppie.mpf"});
}

}  // namespace
}  // namespace kp::skips
