// The shipped data maker, run as the user runs it: in a folder, without arguments.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

#include "platform/data/config.h"
#include "platform/data/database.h"

namespace kp {
namespace {

// Serves both as the expected folder listing and as the list of files whose presence must make the
// maker refuse.
const QStringList kFiles = {"kestrindel.ini", "kestrindel.res", "appunti.mpf", "coppie.mpf",
                            "registry.cfg"};

struct RunResult {
  // -1 stands for a run that did not finish in time, could not be started or crashed.
  int exitCode;
  QString err;
};

// Taken from the test program's own folder, so the directory the tests are started from does not
// matter.
QString makedataPath() {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../kp_makedata");
}

RunResult runIn(const QString& dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(makedataPath(), {});
  // waitForFinished also returns false when the process could not start, so a missing program ends
  // here too.
  if (!p.waitForFinished(60000)) return {-1, "did not finish"};
  // The exit code means something only after a normal exit; a crash is therefore mapped to -1.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardError())};
}

// An unreadable file gives an empty array, which differs from any real 32-byte digest.
QByteArray hashOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct Row {
  std::string date;
  std::vector<int> n;
  // Lets whole archives be compared with ==. The numbers are compared in stored order, so the same
  // six in another order count as different.
  bool operator==(const Row&) const = default;
};

// Opens the archive with the password read from the ini file beside it, so it works only if the
// two files were made to match.
std::vector<Row> drawsOf(const QString& dir) {
  const Config c = loadConfig(dir + "/kestrindel.ini");
  auto db = Database::open((dir + "/kestrindel.res").toStdString(),
                           c.databasePassword.toStdString(), false);
  auto rs = db->OpenRecordset("SELECT * FROM Zudoruzaredeve ORDER BY Data");
  std::vector<Row> rows;
  // Returns before MoveFirst, so no move is asked of an empty recordset.
  if (rs->RecordCount() == 0) return rows;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    // ISO dates have the year first and a fixed width, so comparing them as text, as the tests do,
    // gives date order.
    Row r{rs->field("Data").toDate().toString(Qt::ISODate).toStdString(), {}};
    for (int s = 1; s <= 6; ++s) r.n.push_back(rs->field("s" + std::to_string(s)).toInt16());
    rows.push_back(r);
  }
  return rows;
}

class MakedataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt target is reported
    // once with this hint.
    ASSERT_TRUE(QFileInfo::exists(makedataPath()))
        << "build the kp_makedata target first: " << makedataPath().toStdString();
    ASSERT_TRUE(dir_.isValid());
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(MakedataTest, LaysDownTheFiveFilesAndNothingElse) {
  const RunResult r = runIn(dir_.path());
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Hidden files are listed as well, so that a leftover dot file would show up.
  QStringList present = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  QStringList expected = kFiles;
  // kFiles is not in alphabetical order, while the listing comes back sorted by name.
  expected.sort();
  EXPECT_EQ(present, expected);  // no setting.dat, no leftovers

  const Config c = loadConfig(path("kestrindel.ini"));
  EXPECT_EQ(c.webSite, "http://www.kestrindel.example");
  EXPECT_EQ(c.databasePassword.size(), 8);
  for (QChar ch : c.databasePassword) EXPECT_TRUE(ch >= 'a' && ch <= 'z') << c.databasePassword.toStdString();
  EXPECT_GT(c.requestTimeoutMs, 0);

  // The About box's system information tool is named in the registry file, nowhere else.
  QFile registry(path("registry.cfg"));
  ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
  // The newlines at both ends make this match a complete line, not a part of a longer one.
  EXPECT_TRUE(registry.readAll().contains(
      "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=hardinfo\n"));
  QFile ini(path("kestrindel.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_FALSE(ini.readAll().contains("SysInfo"));
}

TEST_F(MakedataTest, ArchiveOpensWithThePasswordOfTheIniAndHoldsValidDrawings) {
  ASSERT_EQ(runIn(dir_.path()).exitCode, 0);
  const auto rows = drawsOf(dir_.path());
  ASSERT_GT(rows.size(), 2600u);
  EXPECT_EQ(rows.front().date, "2001-06-26");
  EXPECT_GE(rows.back().date, "2026-12-01");
  EXPECT_LE(rows.back().date, "2026-12-31");
  bool someUnsorted = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      // Strictly less, so two drawings on one date fail as well as a wrong order.
      ASSERT_LT(rows[i - 1].date, rows[i].date) << i;
    }
    const std::set<int> distinct(rows[i].n.begin(), rows[i].n.end());
    // Six distinct values prove that no number repeats. The set is also ordered, so its first and
    // last elements are the smallest and largest number checked next.
    ASSERT_EQ(distinct.size(), 6u) << rows[i].date;
    ASSERT_GE(*distinct.begin(), 1) << rows[i].date;
    ASSERT_LE(*distinct.rbegin(), 42) << rows[i].date;
    if (!std::is_sorted(rows[i].n.begin(), rows[i].n.end())) someUnsorted = true;
  }
  EXPECT_TRUE(someUnsorted) << "numbers are kept in drawing order";

  // Opening and querying stand in one expression, so the test accepts the error from either step.
  EXPECT_THROW(Database::open(path("kestrindel.res").toStdString(), "wrongpwd", false)
                   ->OpenRecordset("SELECT * FROM Zudoruzaredeve"),
               DbError);
}

TEST_F(MakedataTest, NotesAndPairsDatabasesAreEmptyAndNeedNoPassword) {
  ASSERT_EQ(runIn(dir_.path()).exitCode, 0);
  // The first string is the query and the rest are the field names written below.
  const std::pair<const char*, std::vector<const char*>> tables[] = {
      {"appunti.mpf", {"SELECT * FROM Appunti", "Testo"}},
      {"coppie.mpf", {"select * from Coppie", "Uno", "Due", "Rit"}},
  };
  for (const auto& [file, what] : tables) {
    auto db = Database::open(path(file).toStdString(), "", false);
    auto rs = db->OpenRecordset(what[0]);
    EXPECT_EQ(rs->RecordCount(), 0) << file;
    // The fields the windows use are there: a row written through them reads back.
    rs->AddNew();
    // Each field gets its own place in the list: Uno 1, Due 2, Rit 3.
    for (size_t i = 1; i < what.size(); ++i) rs->setField(what[i], int64_t(i));
    rs->Update();
    EXPECT_EQ(db->OpenRecordset(what[0])->RecordCount(), 1) << file;
  }
}

TEST_F(MakedataTest, OutputIsTheSameOnEveryRun) {
  QTemporaryDir other;
  ASSERT_EQ(runIn(dir_.path()).exitCode, 0);
  ASSERT_EQ(runIn(other.path()).exitCode, 0);
  // The archives are compared by their drawings and the ini files by their bytes.
  EXPECT_EQ(drawsOf(dir_.path()), drawsOf(other.path()));
  EXPECT_EQ(hashOf(path("kestrindel.ini")), hashOf(other.filePath("kestrindel.ini")));
}

TEST_F(MakedataTest, RefusesToReplaceAnyExistingFile) {
  // Each round has a fresh folder holding just one of the files, so every name has to cause the
  // refusal by itself.
  for (const QString& existing : kFiles) {
    QTemporaryDir dir;
    QFile f(dir.filePath(existing));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own data");
    f.close();
    // The file is closed first, so the hash covers data already written out.
    const QByteArray before = hashOf(f.fileName());

    const RunResult r = runIn(dir.path());
    EXPECT_NE(r.exitCode, 0) << existing.toStdString();
    EXPECT_TRUE(r.err.contains(existing)) << r.err.toStdString();
    EXPECT_EQ(hashOf(f.fileName()), before) << existing.toStdString();
    // The check must come before any writing: with only registry.cfg present, for example, no
    // kestrindel.ini may appear.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{existing})
        << "nothing else is written";
  }
}

}  // namespace
}  // namespace kp
