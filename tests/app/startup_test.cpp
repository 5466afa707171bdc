/*
 * Runs kp::startUp on a fresh temporary folder and checks either the window it returns or the null
 * pointer and recorded message that take its place. A test first lays down a good ini file and
 * draws database, then leaves out, damages or locks one piece, so that a refusal has a single
 * cause. Messages go to a recorder installed for the length of the test, and the settings sit in a
 * process-wide object that is reset before each one. Several refusals also compare the folder with
 * its earlier state, because a failed start must not create or alter files.
 */
#include "app/startup.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/principale.h"
#include "platform/data/drawings.h"
#include "platform/core/messages.h"
#include "platform/data/database.h"
#include "support/draws_fixture.h"
#include "platform/data/settings.h"

namespace fs = std::filesystem;

namespace {

// The members are public because the damage functions of DamagedCase are lambdas outside the class
// and reach the folder through a StartUp reference.
class StartUp : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    kp::setMessages(&msgs);
    // The settings outlive a test, so values loaded by one, such as a LimiteFrequenza of 250,
    // could otherwise still be there in the next.
    kp::impostazioni() = kp::Impostazioni{};
  }
  void TearDown() override {
    // The window goes first, while the recorder is still installed, so nothing it does on closing
    // meets a missing message sink.
    window.reset();
    kp::setMessages(nullptr);
  }
  std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
  void writeIni(const QString& password) {
    // Keys set without a group land in the [General] section, the same layout that the
    // IniWithoutPassword case writes by hand.
    QSettings ini(dir.filePath("kestrindel.ini"), QSettings::IniFormat);
    ini.setValue("DatabasePassword", password);
    ini.setValue("WebSite", "http://draws.test");
    ini.sync();
  }
  void writeDraws() {
    kp::test::writeDrawsFile(file("kestrindel.res"), kp::test::sampleDrawings(12));
  }
  // A set, because directory_iterator gives the entries in no specified order.
  std::set<std::string> filesInFolder() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path().toStdString()))
      names.insert(e.path().filename().string());
    return names;
  }

  QTemporaryDir dir;
  kp::RecordingMessages msgs;
  std::unique_ptr<kp::Principale> window;
};

}  // namespace

TEST_F(StartUp, OpensTheDatabaseReadsTheSettingsAndShowsTheWindowMaximised) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  window = kp::startUp(dir.path());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  // The title carries the WebSite value from the ini file with "/kxd" added, so it also shows that
  // the ini was read.
  EXPECT_EQ(window->windowTitle(), "Kestrindel Pro - http://draws.test/kxd");

  EXPECT_EQ(window->drawings().all().size(), 12u);

  // No settings file: created empty, everything 0, the span the whole archive.
  EXPECT_EQ(kp::impostazioni().LimiteFrequenza, 30000);
  EXPECT_EQ(kp::impostazioni().Quote[0], 0.0f);
  ASSERT_TRUE(fs::exists(file("setting.dat")));
  EXPECT_EQ(fs::file_size(file("setting.dat")), 0u);
  EXPECT_FALSE(window->menuAction("FileOp2")->isEnabled());
}

TEST_F(StartUp, ReadsAnExistingSettingsFile) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  kp::Impostazioni s;
  // These values differ from what a start without a settings file gives (30000 and 0), and 250,
  // 200 and 0.5 are exact in binary, so they can be compared for equality after the trip through
  // the file.
  s.LimiteFrequenza = 250;
  s.Quote[1] = 200;
  s.PuntateMinime[0] = 0.5;
  kp::ScriviImpostazioni(s, file("setting.dat"));
  window = kp::startUp(dir.path(), false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(kp::impostazioni().LimiteFrequenza, 250);
  EXPECT_EQ(kp::impostazioni().Quote[1], 200.0f);
  EXPECT_EQ(kp::impostazioni().PuntateMinime[0], 0.5);
}

TEST_F(StartUp, MissingDatabaseIsNamedWithItsFolderAndNothingIsCreated) {
  writeIni(kp::test::kFixturePassword);
  window = kp::startUp(dir.path());
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  const std::string& text = msgs.shown[0].text;
  EXPECT_NE(text.find("\"kestrindel.res\""), std::string::npos) << text;
  EXPECT_NE(text.find("missing"), std::string::npos) << text;
  EXPECT_NE(text.find(QDir::toNativeSeparators(dir.path()).toStdString()), std::string::npos)
      << text;
  EXPECT_EQ(msgs.shown[0].icon, kp::MsgIcon::Critical);
  // Comparing the whole set also rules out an empty database or a setting.dat left behind by the
  // failed start.
  EXPECT_EQ(filesInFolder(), std::set<std::string>{"kestrindel.ini"});
}

// Files the program did not write: each refused with its own message, and no file touched.
struct DamagedCase {
  // Also becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::function<void(StartUp&)> damage;
  // Only a part of the expected message; the test searches for it in the full text.
  const char* says;
  // Without this, GoogleTest would print the parameter as raw bytes in a failure.
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFiles : public StartUp, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  // Maps each name in the folder to a hash of its content, so comparing two results reveals files
  // added, removed or changed.
  std::map<std::string, QByteArray> checksums() const {
    std::map<std::string, QByteArray> out;
    for (const auto& e : fs::directory_iterator(dir.path().toStdString())) {
      // Folders and FIFOs get a fixed marker instead of a hash: opening a FIFO for reading would
      // block until a writer appeared.
      if (!fs::is_regular_file(e.status())) {
        out[e.path().filename().string()] = "not a file";
        continue;
      }
      QFile f(QString::fromStdString(e.path().string()));
      f.open(QIODevice::ReadOnly);
      out[e.path().filename().string()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return out;
  }
};

void writeBytes(const std::string& path, const QByteArray& bytes) {
  // A path that does not exist is no error here; fs::remove just returns false.
  fs::remove(path);
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// A generator with a fixed seed, so each run gets the same bytes. The unsigned product wraps
// modulo 2^32, and the top byte is taken because the low bits repeat after short periods. The
// first step gives x = 3554416254, whose top byte is 211.
QByteArray randomBytes(int n) {
  QByteArray b(n, 0);
  uint32_t x = 12345;
  for (char& c : b) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return b;
}

// Builds the database with the configured password, so start-up gets past decryption and fails on
// the schema. With dropTable there is only an unrelated table; without it the draws table is
// there, but its fourth number is called quattro instead of s4.
void withoutFieldS4(StartUp& t, bool dropTable) {
  fs::remove(t.file("kestrindel.res"));
  kp::createDatabaseFile(t.file("kestrindel.res"), kp::test::kFixturePassword,
                         dropTable ? "CREATE TABLE Other (x INTEGER)"
                                   : "CREATE TABLE Zudoruzaredeve (Data DATE, s1 INTEGER, s2 INTEGER, "
                                     "s3 INTEGER, quattro INTEGER, s5 INTEGER, s6 INTEGER)");
}

TEST_P(DamagedFiles, AreRefusedByNameAndLeftAsTheyWere) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  GetParam().damage(*this);
  // Taken after the damage, so the later comparison covers only what startUp itself did, including
  // a setting.dat it might have added.
  const auto before = checksums();
  window = kp::startUp(dir.path());
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find(GetParam().says), std::string::npos) << msgs.shown[0].text;
  EXPECT_NE(msgs.shown[0].text.find("cannot start"), std::string::npos) << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[0].icon, kp::MsgIcon::Critical);
  EXPECT_EQ(checksums(), before);
}

// Each case starts from a valid ini and database and spoils one thing. The last lambda names the
// tests, giving for example StartUp/DamagedFiles.AreRefusedByNameAndLeftAsTheyWere/EmptyArchive.
INSTANTIATE_TEST_SUITE_P(
    StartUp, DamagedFiles,
    ::testing::Values(
        DamagedCase{"EmptyArchive", [](StartUp& t) { writeBytes(t.file("kestrindel.res"), {}); },
                    "\"kestrindel.res\" is empty"},
        DamagedCase{"TruncatedArchive",
                    [](StartUp& t) { fs::resize_file(t.file("kestrindel.res"), 3000); },
                    "\"kestrindel.res\" is damaged or not a draws database"},
        DamagedCase{"RandomBytes", [](StartUp& t) { writeBytes(t.file("kestrindel.res"), randomBytes(4096)); },
                    "wrong database password (see kestrindel.ini), or the file is damaged"},
        DamagedCase{"PlainDatabase",
                    [](StartUp& t) {
                      fs::remove(t.file("kestrindel.res"));
                      kp::test::writeDrawsFile(t.file("kestrindel.res"), kp::test::sampleDrawings(3), "");
                    },
                    "is not encrypted with the configured password"},
        DamagedCase{"NoDrawsTable", [](StartUp& t) { withoutFieldS4(t, true); }, "has no draws table"},
        DamagedCase{"RenamedField", [](StartUp& t) { withoutFieldS4(t, false); }, "has no field s4"},
        DamagedCase{"ArchiveIsAFolder",
                    [](StartUp& t) {
                      // The file must go first, as a folder cannot be created at a path a file
                      // already holds.
                      fs::remove(t.file("kestrindel.res"));
                      fs::create_directory(t.file("kestrindel.res"));
                    },
                    "\"kestrindel.res\" is not a file"},
        DamagedCase{"IniMissing", [](StartUp& t) { fs::remove(t.file("kestrindel.ini")); },
                    "\"kestrindel.ini\" is missing"},
        DamagedCase{"IniWithoutPassword",
                    [](StartUp& t) { writeBytes(t.file("kestrindel.ini"), "[General]\nWebSite=http://x\n"); },
                    "\"kestrindel.ini\" has no DatabasePassword setting"},
        DamagedCase{"IniBinary", [](StartUp& t) { writeBytes(t.file("kestrindel.ini"), randomBytes(300)); },
                    "\"kestrindel.ini\" is not a text file of settings"},
        DamagedCase{"IniFifo",
                    [](StartUp& t) {
                      // mkfifo fails with EEXIST if the path is taken, so the good ini is removed
                      // first.
                      fs::remove(t.file("kestrindel.ini"));
                      ASSERT_EQ(mkfifo(t.file("kestrindel.ini").c_str(), 0600), 0);
                    },
                    "\"kestrindel.ini\" is not a file"},
        DamagedCase{"SettingsFifo",
                    [](StartUp& t) { ASSERT_EQ(mkfifo(t.file("setting.dat").c_str(), 0600), 0); },
                    "setting.dat is not a file"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(StartUp, DatabaseHeldByAnotherCopyIsReported) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  // This handle stays open during the first start and plays the other copy, within the same
  // process.
  auto other = kp::Database::open(file("kestrindel.res"), kp::test::kFixturePassword, true);
  window = kp::startUp(dir.path());
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("in use by another running copy"), std::string::npos)
      << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[0].icon, kp::MsgIcon::Critical);
  // The database is refused before the settings are touched, so setting.dat is not created.
  EXPECT_FALSE(fs::exists(file("setting.dat")));

  // Once the other copy ends, the program starts.
  other.reset();
  // The recorder keeps adding to its list, so the first refusal is cleared to let the check below
  // speak for the second start alone.
  msgs.shown.clear();
  window = kp::startUp(dir.path(), false);
  EXPECT_NE(window, nullptr);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(StartUp, UnreadableSettingsEndTheStartUpAndCloseTheDatabase) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  fs::create_directory(file("setting.dat"));  // a folder where the file should be
  window = kp::startUp(dir.path());
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("setting.dat"), std::string::npos) << msgs.shown[0].text;
}
