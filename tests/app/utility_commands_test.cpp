// The main window's commands that open the archive's and the utilities' windows.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/principale.h"
#include "app_support.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/data/database.h"
#include "support/draws_fixture.h"

namespace {

// Runs a real main window over ten sample drawings, with the current folder moved to a temporary
// one. msgs and shell are registered by address, so they must be unregistered before the fixture's
// members are destroyed.
class UtilityCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The notes window opens the notes file of the current folder.
    QDir::setCurrent(folder.path());
    // The relative name resolves against the current folder, so this has to follow setCurrent.
    kp::createDatabaseFile("appunti.mpf", "", "CREATE TABLE Appunti (Testo TEXT)");
    kp::setMessages(&msgs);
    kp::setShell(&shell);
    draws = std::make_unique<kp::test::DrawsFixture>(kp::test::sampleDrawings(10));
    w = std::make_unique<kp::Principale>(draws->release());
    w->show();
  }
  void TearDown() override {
    // The window goes first, while the messages and the shell it may use are still registered.
    w.reset();
    kp::setShell(nullptr);
    kp::setMessages(nullptr);
    // Leaves the temporary folder before QTemporaryDir removes it, as some platforms refuse to
    // delete a current directory.
    QDir::setCurrent(savedFolder);
  }

  // Read while the fixture is constructed, so before SetUp changes the folder.
  const QString savedFolder = QDir::currentPath();
  QTemporaryDir folder;
  kp::RecordingMessages msgs;
  kp::test::RecordingShell shell;
  std::unique_ptr<kp::test::DrawsFixture> draws;
  std::unique_ptr<kp::Principale> w;
};

TEST_F(UtilityCommands, MenusAndButtonsOpenTheirWindows) {
  struct Case {
    bool button;
    const char* name;
    const char* window;
    const char* caption;
  };
  const Case cases[] = {
      {false, "OpAgg", "Aggiornamento", "Online Update"},
      {true, "c2", "Aggiornamento", "Online Update"},
      {false, "FileOp5", "Impostazioni", "Settings"},
      {false, "Util1", "vincita", "Potential win"},
      {true, "c31", "vincita", "Potential win"},
      {false, "Util2", "Progressioni", "Stakes progression"},
      {true, "c32", "Progressioni", "Stakes progression"},
      {false, "Util4", "Appunti", "Notes"},
      {true, "c34", "Appunti", "Notes"},
      {false, "HelpDesk", "frm_helpdesk", "Help Desk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* a = c.button ? w->toolbarAction(c.name) : w->menuAction(c.name);
    ASSERT_NE(a, nullptr);
    a->trigger();
    QWidget* form = w->host().find(c.window);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), c.caption);
    // Several windows have both a menu and a button row. Closing here makes the next row open its
    // window anew: c2 cannot pass just because OpAgg left Aggiornamento open.
    w->host().close(c.window);
    QApplication::processEvents();
  }
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
}

TEST_F(UtilityCommands, AboutOpensTheAboutBoxBesideTheMainWindow) {
  w->menuAction("OpHelp2")->trigger();
  QWidget* about = nullptr;
  // The About box is no child of the workspace, so it is looked for among the top-level widgets;
  // hidden ones are passed over.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmAbout" && top->isVisible()) about = top;
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About Kestrindel Pro");
  EXPECT_TRUE(about->windowFlags() & Qt::Tool);
  EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(about->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(w->area()->subWindowList().isEmpty()) << "not a child window";
  // Triggered again with the first box still open, so a second box would raise the count to 2.
  w->menuAction("OpHelp2")->trigger();
  int shown = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmAbout" && top->isVisible()) ++shown;
  EXPECT_EQ(shown, 1) << "one About box";
}

}  // namespace
