/*
 * Checks how settings are read from an ini file and how programs and addresses are handed to the
 * shell. Each settings test writes a small file to a temporary directory and compares what
 * loadConfig returns with expected values or with a default Config. The shell tests first swap in
 * a recorder, then use the real service to start a command. Both the configuration and the shell
 * are program-wide, so tests that replace them restore them.
 */
#include "platform/data/config.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/widgets/shell.h"

namespace kp {
namespace {

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Truncating lets one test call this repeatedly on the same path. The file is closed when `f`
  // leaves scope, so the content is on disk before the caller reads it.
  QString write(const QByteArray& content) {
    QString path = dir_.filePath("kestrindel.ini");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return path;
  }
  QTemporaryDir dir_;
};

void expectDefaults(const Config& c) {
  // Expected values come from a fresh Config, so changing a default needs no edit here.
  const Config d;
  EXPECT_EQ(c.webSite, d.webSite);
  EXPECT_EQ(c.databasePassword, d.databasePassword);
  EXPECT_EQ(c.calculatorCommand, d.calculatorCommand);
  EXPECT_EQ(c.helpCommand, d.helpCommand);
  EXPECT_EQ(c.requestTimeoutMs, d.requestTimeoutMs);
}

TEST_F(ConfigFile, MissingFileOrKeysGiveTheDefaults) {
  expectDefaults(loadConfig(dir_.filePath("absent.ini")));
  expectDefaults(loadConfig(write("[General]\nUnknown=1\n")));
  EXPECT_TRUE(Config().databasePassword.isEmpty());  // no key is built in
}

TEST_F(ConfigFile, EverySettingIsRead) {
  Config c = loadConfig(write("[General]\n"
                              "WebSite=http://127.0.0.1:8080/\n"
                              "DatabasePassword=qwertyui\n"
                              // Quotes of the command itself are escaped inside the ini's own.
                              "CalculatorCommand=\"\\\"/opt/my calc/calc\\\" --mode basic,sci\"\n"
                              "HelpCommand=xdg-open /usr/share/doc/kxd.chm\n"
                              "RequestTimeoutMs=2500\n"));
  // The slash at the end of the address in the file is dropped on reading.
  EXPECT_EQ(c.webSite, "http://127.0.0.1:8080");
  EXPECT_EQ(c.databasePassword, "qwertyui");
  EXPECT_EQ(c.helpCommand, "xdg-open /usr/share/doc/kxd.chm");
  EXPECT_EQ(c.requestTimeoutMs, 2500);
  EXPECT_EQ(c.calculatorCommand, "\"/opt/my calc/calc\" --mode basic,sci");
}

TEST_F(ConfigFile, UnquotedCommaStaysInTheCommand) {
  // The comma survives but gains a space: "a,b.chm" reads back as "a, b.chm". A command that needs
  // its commas exact must be quoted, like the calculator command above.
  EXPECT_EQ(loadConfig(write("[General]\nHelpCommand=xdg-open a,b.chm\n")).helpCommand,
            "xdg-open a, b.chm");
}

TEST_F(ConfigFile, UnusableTimeOutKeepsTheDefault) {
  for (const char* value : {"", "soon", "-5", "0"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(loadConfig(write(QByteArray("[General]\nRequestTimeoutMs=") + value + "\n")).requestTimeoutMs,
              Config().requestTimeoutMs);
  }
}

TEST_F(ConfigFile, SetConfigIsWhatEveryoneReads) {
  const Config saved = config();
  Config c;
  c.webSite = "http://example.invalid";
  setConfig(c);
  EXPECT_EQ(config().webSite, "http://example.invalid");
  setConfig(saved);
}

// Notes requests in order as prefixed strings and starts nothing, so one list comparison checks
// kind, text and order.
struct RecordingShell : ShellService {
  void openUrl(const QString& url) override { seen << "url " + url; }
  void startProgram(const QString& line) override { seen << "run " + line; }
  QStringList seen;
};

TEST(Shell, ReplacedShellSeesEveryRequest) {
  RecordingShell rec;
  setShell(&rec);
  openUrl("http://example.invalid/kxd");
  startProgram("calc --x");
  setShell(nullptr);
  EXPECT_EQ(rec.seen, (QStringList{"url http://example.invalid/kxd", "run calc --x"}));
}

TEST(Shell, CommandLineIsSplitWithQuotesAndStarted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath("a file");
  startProgram("touch \"" + target + "\"");
  // The program runs on its own after startProgram returns, so the file is polled for up to 20
  // seconds.
  QDeadlineTimer deadline(20000);
  while (!QFileInfo::exists(target) && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_TRUE(QFileInfo::exists(target));
  // Splitting at the space inside the quotes would have created "a" instead.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("a")));
  startProgram("   ");  // nothing to start, nothing happens
}

}  // namespace
}  // namespace kp
