#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/data/config.h"

namespace kp {
namespace {

// An editor that starts its files with a UTF-8 byte-order mark writes the same settings.
TEST(StartupConfig, AByteOrderMarkReadsAsTheSameFileWithoutIt) {
  QTemporaryDir dir;
  const QByteArray text =
      "[General]\r\nDatabasePassword=qwertyui\r\nWebSite=http://lotto.example/\r\n"
      "RequestTimeoutMs=2500\r\n";
  std::optional<Config> read[2];
  for (int withMark = 0; withMark < 2; ++withMark) {
    const QString path = dir.filePath(withMark ? "marked.ini" : "plain.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((withMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text);
    f.close();
    std::string problem;
    read[withMark] = loadStartupConfig(path, problem);
    ASSERT_TRUE(read[withMark]) << problem;
    EXPECT_TRUE(problem.empty()) << problem;
  }
  EXPECT_EQ(read[1]->databasePassword, "qwertyui");
  EXPECT_EQ(read[1]->databasePassword, read[0]->databasePassword);
  EXPECT_EQ(read[1]->webSite, "http://lotto.example");
  EXPECT_EQ(read[1]->webSite, read[0]->webSite);
  EXPECT_EQ(read[1]->requestTimeoutMs, 2500);
}

// A mark with nothing readable after it is still no text file of settings.
TEST(StartupConfig, AByteOrderMarkBeforeBinaryBytesIsStillRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kestrindel.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\xEF\xBB\xBF") + QByteArray("DatabasePassword=a\0\xFF\xFE", 21));
  f.close();
  std::string problem;
  EXPECT_FALSE(loadStartupConfig(path, problem));
  EXPECT_EQ(problem, "The settings file \"kestrindel.ini\" is not a text file of settings.");
}

}  // namespace
}  // namespace kp
