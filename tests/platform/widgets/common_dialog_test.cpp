/*
 * Covers file choosing at three levels: the text helpers that split a filter list and add an
 * extension, a scripted recorder that answers without a window, and the Qt dialog itself. The Qt
 * test runs a real modal dialog, so each answer is queued on the event loop first and delivered
 * while ShowSave or ShowOpen is blocked. Program-wide state touched here, the current dialog and
 * the current directory, is put back before a test ends.
 */
#include "platform/widgets/common_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace kp {
namespace {

TEST(CommonDialog, FilterListsReadAsDescriptionAndPatternPairs) {
  const std::vector<FileFilter> two = {{"File Kestrindel Pro (*.kxd)", "*.kxd"},
                                       {"Tutti i file (*.*)", "*.*"}};
  EXPECT_EQ(parseFilterList("File Kestrindel Pro (*.kxd)|*.kxd|Tutti i file (*.*)|*.*"), two);
  // "Dangling" has no pattern after it, so it is dropped and only the complete pair remains.
  EXPECT_EQ(parseFilterList("Text|*.txt|Dangling"), (std::vector<FileFilter>{{"Text", "*.txt"}}));
  EXPECT_TRUE(parseFilterList("").empty());
}

TEST(CommonDialog, TheDefaultExtensionGoesOnlyToNamesWithoutOne) {
  // Only a dot inside the last path component, and not its first character, counts as an
  // extension: "/tmp/a.b/system" and "/tmp/.hidden" still gain ".kxd", while "system.old" keeps
  // its own. An empty name stays empty and does not turn into ".kxd".
  const std::pair<const char*, const char*> cases[] = {
      {"system", "system.kxd"},
      {"/tmp/a/system", "/tmp/a/system.kxd"},
      {"/tmp/a/system.kxd", "/tmp/a/system.kxd"},
      {"/tmp/a/system.old", "/tmp/a/system.old"},
      {"/tmp/a.b/system", "/tmp/a.b/system.kxd"},
      {"/tmp/.hidden", "/tmp/.hidden.kxd"},
      {"", ""},
  };
  for (const auto& [typed, chosen] : cases)
    EXPECT_EQ(withDefaultExtension(typed, "kxd"), chosen) << typed;
  EXPECT_EQ(withDefaultExtension("system", ""), "system");
}

TEST(CommonDialog, TheRecorderAnswersAsScriptedAndCancelsWhenItRunsOut) {
  RecordingCommonDialog d;
  FileDialogRequest r;
  r.title = "T";
  r.defaultExtension = "kxd";
  // Save and Open draw on one list in call order: the first answer gains ".kxd", the second is a
  // cancel, and the third call finds the list used up and cancels too. All three calls are
  // recorded.
  d.answers = {std::string("/x/one"), std::nullopt};
  EXPECT_EQ(d.ShowSave(r), std::optional<std::string>("/x/one.kxd"));
  EXPECT_EQ(d.ShowOpen(r), std::nullopt);
  EXPECT_EQ(d.ShowOpen(r), std::nullopt);
  ASSERT_EQ(d.shown.size(), 3u);
  EXPECT_EQ(d.shown[0].kind, RecordingCommonDialog::Kind::Save);
  EXPECT_EQ(d.shown[1].kind, RecordingCommonDialog::Kind::Open);
  EXPECT_EQ(d.shown[2].request.title, "T");
}

TEST(CommonDialog, TheProgramWideDialogCancelsUntilOneIsSet) {
  EXPECT_EQ(commonDialog().ShowOpen({}), std::nullopt);
  RecordingCommonDialog mine;
  mine.answers = {std::string("/a")};
  setCommonDialog(&mine);
  EXPECT_EQ(commonDialog().ShowOpen({}), std::optional<std::string>("/a"));
  // The program-wide dialog points at a local object, so it is reset before `mine` is destroyed;
  // null brings back the cancelling answer.
  setCommonDialog(nullptr);
  EXPECT_EQ(commonDialog().ShowOpen({}), std::nullopt);
}

// Copied out while the dialog is open, because the caller gets back nothing but a path.
struct Seen {
  QString title;
  QStringList filters;
  QString suffix;
  bool saving = false;
  bool confirmsOverwrite = false;
};

// Answers the next file dialog: types `name` and accepts, or cancels when it is empty.
void answerNextDialog(const QString& name, Seen& seen) {
  // The zero-delay timer cannot fire until an event loop runs, which here is the dialog's own.
  // Call this just before the Show call; `seen` is held by reference and must outlive it.
  QTimer::singleShot(0, [name, &seen] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen.title = d->windowTitle();
    seen.filters = d->nameFilters();
    seen.suffix = d->defaultSuffix();
    seen.saving = d->acceptMode() == QFileDialog::AcceptSave;
    seen.confirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) {
      d->reject();
      return;
    }
    d->selectFile(name);
    // accept() is protected in QFileDialog, so it is called by name; the direct connection runs it
    // before the lambda returns.
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
  });
}

FileDialogRequest systemFiles(bool save) {
  FileDialogRequest r;
  r.title = "Kestrindel Pro";
  r.filters = parseFilterList("File Kestrindel Pro (*.kxd)|*.kxd|Tutti i file (*.*)|*.*");
  r.defaultExtension = "kxd";
  r.overwritePrompt = save;
  return r;
}

TEST(CommonDialog, TheToolkitsDialogShowsTheRequestAndAddsTheExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.path());
  QtCommonDialog dialog(nullptr);

  Seen seen;
  answerNextDialog(dir.filePath("new"), seen);
  const std::optional<std::string> chosen = dialog.ShowSave(systemFiles(true));
  EXPECT_EQ(chosen, std::optional<std::string>(dir.filePath("new.kxd").toStdString()));
  EXPECT_EQ(seen.title, "Kestrindel Pro");
  EXPECT_EQ(seen.filters, (QStringList{"File Kestrindel Pro (*.kxd)", "Tutti i file (*.*)"}));
  EXPECT_EQ(seen.suffix, "kxd");
  EXPECT_TRUE(seen.saving);
  EXPECT_TRUE(seen.confirmsOverwrite);

  // The open case needs a real file to choose, and its name already ends in ".kxd", so nothing may
  // be added.
  QFile existing(dir.filePath("old.kxd"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  Seen opened;
  answerNextDialog(dir.filePath("old.kxd"), opened);
  EXPECT_EQ(dialog.ShowOpen(systemFiles(false)),
            std::optional<std::string>(dir.filePath("old.kxd").toStdString()));
  EXPECT_FALSE(opened.saving);

  Seen cancelled;
  answerNextDialog(QString(), cancelled);
  EXPECT_EQ(dialog.ShowOpen(systemFiles(false)), std::nullopt);
  QDir::setCurrent(saved);
}

}  // namespace
}  // namespace kp
