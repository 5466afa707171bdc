#include "app/startup.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <QDir>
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

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    kp::setMessages(&msgs);
    kp::impostazioni() = kp::Impostazioni{};
  }
  void TearDown() override {
    window.reset();
    kp::setMessages(nullptr);
  }
  std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
  void writeIni(const QString& password) {
    QSettings ini(dir.filePath("kestrindel.ini"), QSettings::IniFormat);
    ini.setValue("DatabasePassword", password);
    ini.setValue("WebSite", "http://draws.test");
    ini.sync();
  }
  void writeDraws() {
    kp::test::writeDrawsFile(file("kestrindel.res"), kp::test::sampleDrawings(12));
  }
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
  EXPECT_EQ(filesInFolder(), std::set<std::string>{"kestrindel.ini"});
}

TEST_F(StartUp, WrongPasswordAndMissingConfigurationAreReportedAsSuch) {
  writeDraws();
  for (bool withIni : {true, false}) {
    SCOPED_TRACE(withIni ? "wrong password" : "no kestrindel.ini");
    msgs.shown.clear();
    fs::remove(file("kestrindel.ini"));
    if (withIni) writeIni("notright");
    window = kp::startUp(dir.path());
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("wrong database password (see kestrindel.ini)"),
              std::string::npos)
        << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].icon, kp::MsgIcon::Critical);
      EXPECT_FALSE(fs::exists(file("setting.dat")));
  }
}

TEST_F(StartUp, DatabaseHeldByAnotherCopyIsReported) {
  writeIni(kp::test::kFixturePassword);
  writeDraws();
  auto other = kp::Database::open(file("kestrindel.res"), kp::test::kFixturePassword, true);
  window = kp::startUp(dir.path());
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("in use by another running copy"), std::string::npos)
      << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[0].icon, kp::MsgIcon::Critical);
  EXPECT_FALSE(fs::exists(file("setting.dat")));

  // Once the other copy ends, the program starts.
  other.reset();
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
