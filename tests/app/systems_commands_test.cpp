// The main window's systems commands: the builders' windows open from their menu items and
// buttons, and the system file commands go through the common dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "app/commands.h"
#include "app/principale.h"
#include "platform/core/messages.h"
#include "platform/widgets/common_dialog.h"
#include "support/draws_fixture.h"
#include "systems/file_sistema.h"
#include "systems/ortogonale.h"

namespace {

// Recorders stand in for the message box and the file dialog, so commands run without a user and
// their effects can be read back.
class SystemsCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::setMessages(&msgs);
    kp::setCommonDialog(&dialog);
    // The draws member is declared before w, so it also outlives the window when the members are
    // destroyed.
    draws = std::make_unique<kp::test::DrawsFixture>(kp::test::sampleDrawings(10));
    w = std::make_unique<kp::Principale>(draws->release());
  }
  void TearDown() override {
    // The window is destroyed while both recorders are still installed; only then are the global
    // pointers to them cleared.
    w.reset();
    kp::setCommonDialog(nullptr);
    kp::setMessages(nullptr);
  }
  // True only if every listed menu item and button is enabled. It stops at the first disabled one,
  // so false means at least one is disabled.
  bool systemCommandsEnabled() const {
    for (const std::string& m : kp::systemCommandMenus())
      if (!w->menuAction(QString::fromStdString(m))->isEnabled()) return false;
    for (int b : kp::systemCommandButtons())
      if (!w->toolbarAction(QString::fromStdString(kp::toolbarKey(b)))->isEnabled()) return false;
    return true;
  }
  QString activeWindow() const {
    // With no active subwindow this is null and the result is an empty name, so a comparison fails
    // instead of crashing.
    QMdiSubWindow* sub = w->area()->activeSubWindow();
    return sub && sub->widget() ? sub->widget()->objectName() : QString();
  }

  kp::RecordingMessages msgs;
  kp::RecordingCommonDialog dialog;
  std::unique_ptr<kp::test::DrawsFixture> draws;
  std::unique_ptr<kp::Principale> w;
};

TEST_F(SystemsCommands, TheBuildersOpenFromTheirMenuItemsAndButtons) {
  const std::pair<const char*, const char*> commands[] = {{"SisOp1", "sistemi"},
                                                          {"SisOp5", "ortogonali"}};
  for (const auto& [menu, window] : commands) {
    w->menuAction(menu)->trigger();
    EXPECT_EQ(activeWindow(), window) << menu;
  }
  // Both windows are already open, so the buttons only bring them to the front; the count of 2
  // below shows that no second copy was made.
  w->toolbarAction("c24")->trigger();
  EXPECT_EQ(activeWindow(), "sistemi");
  w->toolbarAction("c25")->trigger();
  EXPECT_EQ(activeWindow(), "ortogonali");
  EXPECT_EQ(w->area()->subWindowList().size(), 2);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SystemsCommands, CancelBeforeAnySystemExistsLeavesTheCommandsDisabled) {
  // No answer is queued, so the recorder acts as a cancelled dialog.
  w->menuAction("FileOp3")->trigger();
  w->toolbarAction("c4")->trigger();
  EXPECT_EQ(dialog.shown.size(), 2u);
  EXPECT_FALSE(systemCommandsEnabled());
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SystemsCommands, OpenSystemFromTheToolbarEnablesTheCommandsAndSaveWritesItBack) {
  // A file written by another run.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath("other.kxd").toStdString();
  {
    // This state ends with the block, so only the file carries the system over to the window.
    kp::systems::SystemState other;
    kp::systems::OrthogonalRequest r;
    for (int n = 1; n <= 7; ++n) r.NumeriSceltiOrtogonali[size_t(n)] = 1;
    r.k = 3;
    // A separate recorder keeps messages from the preparation out of msgs, which must stay empty.
    kp::RecordingMessages quiet;
    kp::MemoryProgress bar;
    kp::systems::SviluppaOrtogonale(r, other, quiet, bar);
    ASSERT_TRUE(kp::systems::saveSystem(file, other).ok);
  }
  dialog.answers.push_back(file);
  w->toolbarAction("c4")->trigger();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  EXPECT_TRUE(systemCommandsEnabled());
  // Choosing 3 of the 7 numbers gives 7 * 6 * 5 / (3 * 2 * 1) = 35.
  EXPECT_EQ(w->systemState().current().NumeroRecordColonne, 35);

  // The answer has no extension; the save command adds it, and the file is reread as again.kxd.
  dialog.answers.push_back(dir.filePath("again").toStdString());
  w->toolbarAction("c5")->trigger();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  kp::systems::SystemState reread;
  ASSERT_TRUE(kp::systems::openSystem(dir.filePath("again.kxd").toStdString(), reread).ok);
  // Comparing the serialised bytes covers everything the file format stores, not just selected
  // fields.
  EXPECT_EQ(kp::systems::systemFileBytes(reread), kp::systems::systemFileBytes(w->systemState()));
}

}  // namespace
