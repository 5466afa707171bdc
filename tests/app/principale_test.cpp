/*
 * Drives the main window through its menu and toolbar actions and compares the outcome with tables
 * written out here. Each test gets a fresh window on 20 sample drawings, with recording doubles
 * for the shell and the messages, so programs, pages and message boxes are noted instead of shown.
 * Windows whose opening must be counted are registered as CountingForm, whose counts are shared by
 * the whole program and so are cleared before each test. The configuration and the doubles are
 * global and are put in place before the window is built.
 */
#include "app/principale.h"

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app_support.h"
#include "support/draws_fixture.h"
#include "platform/data/config.h"
#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/progressbar.h"
#include "systems/system_state.h"

using kp::test::CountingForm;
using kp::test::RecordingShell;

namespace {

// Keeps its own set-up instead of the shared fixture because it needs the calculator and help
// commands in the configuration and a count of the exits.
class PrincipaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Config c;
    c.webSite = "http://draws.test";
    c.calculatorCommand = "calc-cmd";
    c.helpCommand = "help-cmd kxd.chm";
    kp::setConfig(c);
    kp::setShell(&shell);
    kp::setMessages(&msgs);
    // The counts live in a static map and would otherwise carry over from the test before.
    CountingForm::loads().clear();
    draws = std::make_unique<kp::test::DrawsFixture>(kp::test::sampleDrawings(20));
    // The fixture hands the drawings over to the window, which holds them from here on.
    w = std::make_unique<kp::Principale>(draws->release());
    // Counts the request to leave instead of ending the test program.
    w->setExitAction([this] { ++exits; });
  }
  // The window goes first, while the doubles it may still call are in place. Then the globals are
  // cleared, so that they do not point into a fixture that is gone.
  void TearDown() override {
    w.reset();
    kp::setShell(nullptr);
    kp::setMessages(nullptr);
  }
  // From here on, opening the name builds a CountingForm, and its loads are counted under that
  // same name. The factory captures the name by value because it runs later.
  void registerCounting(const QString& name) {
    w->host().registerForm(name, [name] { return new CountingForm(name); });
  }
  // Counts the frames in the workspace, whoever opened them.
  int openWindows() const { return static_cast<int>(w->area()->subWindowList().size()); }

  RecordingShell shell;
  kp::RecordingMessages msgs;
  std::unique_ptr<kp::test::DrawsFixture> draws;
  std::unique_ptr<kp::Principale> w;
  int exits = 0;
};

// One expected entry of a menu, found by its control name. The caption is given without the
// mnemonic marker.
struct MenuRow {
  const char* control;
  const char* caption;  // empty for a separator
  bool enabled;
};
struct TopRow {
  const char* control;
  const char* caption;
  std::vector<MenuRow> items;
};

// The menus in the order of the bar and the entries in the order of each menu, since the test
// compares them position by position. The list is static, so the reference returned stays valid.
// The entries marked false are those that wait for a system.
const std::vector<TopRow>& expectedMenus() {
  static const std::vector<TopRow> menus = {
      {"Menu1", "File",
       {{"Opz1", "Drawings", true},
        {"OpAgg", "Update drawings online", true},
        {"line", "", true},
        {"FileOp3", "Open system", true},
        {"FileOp2", "Save system", false},
        {"FileOp4", "Print system", false},
        {"line4", "", true},
        {"FileOp5", "Settings", true},
        {"line3", "", true},
        {"Opz2", "Exit", true}}},
      {"Menu2", "Statistics",
       {{"Opz3", "Skips and Hits of the 42 numbers", true},
        {"Opz3bis", "Skips - Position Table", true},
        {"seqrit", "Sequence of skips", true},
        {"freqrit", "Frequency of skips", true},
        {"Opz4", "Skips and Hits of doubles", true},
        {"StatVergini", "Skips and Hits of trebles", true},
        {"Opz5", "Combinations skipped for doubles", true},
        {"Opz6", "Skips analysis", true},
        {"line5", "", true},
        {"Opz7", "Formulas", true},
        {"Opz8bis", "Even - Odd numbers", true},
        {"Opz9bis", "Sums", true},
        {"StatOp1", "Minimum distance", true},
        {"StatOp2", "Even - Odd breaks", true},
        {"StatCons", "Consecutive numbers and pairs", true},
        {"StatPar", "Parallelism and Simmetry", true},
        {"StatOp3", "Drawings details", true}}},
      {"Menu1bis", "Systems",
       {{"SisOp1", "Conditioned and Reduced", true},
        {"SisOp5", "Orthogonal", true},
        {"SisOp4", "Show columns", false},
        {"SisOpn", "Summary", false},
        {"SisOp3", "Computing guarantees", false},
        {"SisOp2", "Check for wins", false}}},
      {"MenuUtil", "Utilities",
       {{"Util1", "Potential win", true},
        {"Util2", "Stakes progression", true},
        {"Utilline", "", true},
        {"Util3", "Calculator", true},
        {"Util4", "Notes", true}}},
      {"MenuVisualizza", "Window",
       {{"sovrapponi", "Cascade", true}, {"affianca", "Tile", true}, {"disponi", "Arrange icons", true}}},
      {"Menu3", "Help",
       {{"Opz8", "Software and Veltrian Lottery guide", true},
        {"Opbrelk", "Kestrindel Pro web site", true},
        {"ll", "", true},
        {"OpHelp2", "About...", true}}},
  };
  return menus;
}

struct ButtonRow {
  int n;
  const char* tooltip;
  bool enabled;
};
// Every button that has an action; 3, 7, 23 and 30 are checked apart.
const std::vector<ButtonRow>& expectedButtons() {
  // The disabled rows 5, 6 and 26 to 29 are the same six that the test of the system commands sees
  // switched on. The numbers left out are the two placeholders and the two separators.
  static const std::vector<ButtonRow> b = {
      {1, "Drawings", true},
      {2, "Update drawings online", true},
      {4, "Open system", true},
      {5, "Save system", false},
      {6, "Print system", false},
      {8, "Skips and Hits of the 42 numbers", true},
      {9, "Skips - Position Table", true},
      {10, "Sequence of skips", true},
      {11, "Frequency of skips", true},
      {12, "Skips and Hits of doubles", true},
      {13, "Combination skipped for doubles", true},
      {14, "Skips Analysis", true},
      {15, "Formulas", true},
      {16, "Even - Odd numbers", true},
      {17, "Sums", true},
      {18, "Minimum distance", true},
      {19, "Even - Odd breaks", true},
      {20, "Consecutive numbers and pairs", true},
      {21, "Parallelism and Simmetry", true},
      {22, "Drawings details", true},
      {24, "Conditioned and Reduced systems", true},
      {25, "Orthogonal systems", true},
      {26, "Show columns", false},
      {27, "Summary", false},
      {28, "Computing guarantees", false},
      {29, "Check for wins", false},
      {31, "Potential win", true},
      {32, "Stakes progression", true},
      {33, "Calculator", true},
      {34, "Notes", true},
      {35, "Help", true},
      {36, "Play online!", true},
      {37, "Exit", true},
  };
  return b;
}

// The key of a button is its number after a c: 5 gives c5.
QString key(int n) { return QString("c%1").arg(n); }

// A menu text as the user reads it: the mnemonic marker gone, a doubled '&' a single one.
QString withoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the ampersand and keeps what follows, whatever it is: "&Tom && Jerry" becomes "Tom &
    // Jerry". One in last place has nothing after it and stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

// The title takes the site from the configuration and adds the product's page to it.
TEST_F(PrincipaleTest, CaptionNamesTheProductPage) {
  EXPECT_EQ(w->objectName(), "Principale");
  EXPECT_EQ(w->windowTitle(), "Kestrindel Pro - http://draws.test/kxd");
}

TEST_F(PrincipaleTest, MenusAtStart) {
  const QList<QAction*> bar = w->menuBar()->actions();
  // The six menus of the table and the entry to play online, which has no menu and is checked at
  // the end.
  ASSERT_EQ(bar.size(), 7);
  for (size_t m = 0; m < expectedMenus().size(); ++m) {
    const TopRow& top = expectedMenus()[m];
    SCOPED_TRACE(top.control);
    QMenu* menu = w->menu(top.control);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(bar[static_cast<int>(m)]->menu(), menu);
    EXPECT_EQ(withoutMnemonic(menu->title()), top.caption);
    QList<QAction*> items = menu->actions();
    // Shortens the copy of the list only; the menu itself keeps its entries.
    if (QString(top.control) == "MenuVisualizza") items.resize(3);  // then the window list
    ASSERT_EQ(items.size(), static_cast<qsizetype>(top.items.size()));
    for (size_t i = 0; i < top.items.size(); ++i) {
      const MenuRow& row = top.items[i];
      QAction* a = items[static_cast<int>(i)];
      EXPECT_EQ(a->objectName(), row.control);
      // Looking the entry up by name must give the very action shown in the menu, or the tests
      // that trigger it by name would prove nothing about the menu.
      EXPECT_EQ(a, w->menuAction(row.control));
      // An empty caption in the table stands for a separator, told by its first character being
      // the end of the string.
      EXPECT_EQ(a->isSeparator(), *row.caption == '\0') << row.control;
      if (!a->isSeparator()) {
        EXPECT_EQ(withoutMnemonic(a->text()), row.caption);
      }
      EXPECT_EQ(a->isEnabled(), row.enabled) << row.control;
    }
  }
  QAction* play = bar[6];
  EXPECT_EQ(play->objectName(), "Menu4");
  EXPECT_EQ(withoutMnemonic(play->text()), "Play online!");
  EXPECT_EQ(play->menu(), nullptr);
  EXPECT_TRUE(play->isEnabled());
}

TEST_F(PrincipaleTest, ToolbarAtStart) {
  QToolBar* tb = w->Toolbar1();
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->objectName(), "Toolbar1");
  const QList<QAction*> all = tb->actions();
  ASSERT_EQ(all.size(), 37);
  // Button n sits at index n - 1, placeholders and separators included, so that keys and positions
  // agree all along the bar.
  for (int n = 1; n <= 37; ++n) {
    EXPECT_EQ(all[n - 1]->objectName(), key(n));
    EXPECT_EQ(all[n - 1], w->toolbarAction(key(n)));
  }
  for (const ButtonRow& b : expectedButtons()) {
    QAction* a = w->toolbarAction(key(b.n));
    EXPECT_EQ(a->toolTip(), b.tooltip) << b.n;
    EXPECT_EQ(a->isEnabled(), b.enabled) << b.n;
    EXPECT_FALSE(a->icon().isNull()) << b.n;
  }
  // The numbers missing from the table: two real separators, and two placeholders known by their
  // empty text.
  for (int n : {23, 30}) EXPECT_TRUE(w->toolbarAction(key(n))->isSeparator()) << n;
  for (int n : {3, 7}) EXPECT_TRUE(w->toolbarAction(key(n))->text().isEmpty()) << n;
}

// Compares the full lists of enabled entries before and after, so a command switched on by mistake
// shows up as well as one forgotten.
TEST_F(PrincipaleTest, SystemCommandsAreEnabledTogetherAndOnlyOnce) {
  const QStringList menus = {"FileOp2", "FileOp4", "SisOp2", "SisOp3", "SisOp4", "SisOpn"};
  const QStringList keys = {"c5", "c6", "c26", "c27", "c28", "c29"};
  // Reads the state anew at each call, in the order of the table, so two results can be compared
  // as lists.
  auto enabledMenus = [&] {
    QStringList on;
    for (const TopRow& top : expectedMenus())
      for (const MenuRow& row : top.items)
        if (*row.caption && w->menuAction(row.control)->isEnabled()) on << row.control;
    return on;
  };
  auto enabledButtons = [&] {
    QStringList on;
    for (int n = 1; n <= 37; ++n)
      if (!w->toolbarAction(key(n))->isSeparator() && w->toolbarAction(key(n))->isEnabled())
        on << key(n);
    return on;
  };
  const QStringList menusBefore = enabledMenus();
  const QStringList buttonsBefore = enabledButtons();
  for (const QString& m : menus) EXPECT_FALSE(menusBefore.contains(m)) << m.toStdString();

  // Goes through the observer of the system state, the way the news of a system reaches the main
  // window.
  w->systemState().observer().AbilitaComandiSistema();
  QStringList menusAfter = enabledMenus();
  QStringList buttonsAfter = enabledButtons();
  // removeOne succeeds only if the name is in the list, so the loop proves that each command is
  // now on and takes it out. What is left must equal the list from before, which shows that
  // nothing else changed.
  for (const QString& m : menus) EXPECT_TRUE(menusAfter.removeOne(m)) << m.toStdString();
  for (const QString& k : keys) EXPECT_TRUE(buttonsAfter.removeOne(k)) << k.toStdString();
  EXPECT_EQ(menusAfter, menusBefore);
  EXPECT_EQ(buttonsAfter, buttonsBefore);

  const QStringList menusOnce = enabledMenus();
  const QStringList buttonsOnce = enabledButtons();
  // A second announcement must leave menus and buttons just as the first one did.
  w->systemState().observer().AbilitaComandiSistema();
  EXPECT_EQ(enabledMenus(), menusOnce);
  EXPECT_EQ(enabledButtons(), buttonsOnce);
}

TEST_F(PrincipaleTest, AWindowOpensOnceWhateverOpensIt) {
  registerCounting("Aggiornamento");
  w->menuAction("OpAgg")->trigger();
  w->menuAction("OpAgg")->trigger();
  // The button leads to the same window as the menu entry, so a third request must find it open
  // and load nothing.
  w->toolbarAction("c2")->trigger();
  EXPECT_EQ(CountingForm::loads()["Aggiornamento"], 1);
  EXPECT_EQ(openWindows(), 1);
  EXPECT_NE(w->host().find("Aggiornamento"), nullptr);

  // Closed, it loads afresh on the next opening.
  w->host().close("Aggiornamento");
  // Lets the closing finish before the window is asked for again.
  QApplication::processEvents();
  w->menuAction("OpAgg")->trigger();
  EXPECT_EQ(CountingForm::loads()["Aggiornamento"], 2);
  EXPECT_EQ(openWindows(), 1);
}

TEST_F(PrincipaleTest, CommandsOfWindowsNotBuiltOpenNothing) {
  for (const char* c : {"FileOp3"}) w->menuAction(c)->trigger();
  EXPECT_EQ(openWindows(), 0);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PrincipaleTest, PlaceholderSeparatorAndUnknownKeysDoNothing) {
  // Button c2 opens this window, so a key wrongly taken for c2 would show up as an open window.
  registerCounting("Aggiornamento");
  // After the placeholders and separators come the numbers just outside 1 to 37, then c2 with a
  // capital and with a trailing blank, then nothing at all: a key must match exactly.
  for (const char* k : {"c3", "c7", "c23", "c30", "c0", "c38", "C2", "c2 ", ""}) {
    w->Toolbar1_ButtonClick(k);
    // Keys of no button have no action, hence the test for null; the placeholders and separators
    // do have one, which must do nothing either.
    if (QAction* a = w->toolbarAction(k)) a->trigger();
  }
  EXPECT_EQ(openWindows(), 0);
  EXPECT_TRUE(shell.urls.empty());
  EXPECT_TRUE(shell.programs.empty());
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PrincipaleTest, ProgramsAndPagesStartedByMenusAndButtons) {
  // Each case names either a program or a page. The one left null must not be started.
  struct Case {
    bool button;
    const char* name;
    const char* program;
    const char* url;
  };
  const Case cases[] = {
      {false, "Util3", "calc-cmd", nullptr},
      {true, "c33", "calc-cmd", nullptr},
      {false, "Opz8", "help-cmd kxd.chm", nullptr},
      {true, "c35", "help-cmd kxd.chm", nullptr},
      {false, "Opbrelk", nullptr, "http://draws.test/kxd"},
      {false, "Menu4", nullptr, "http://draws.test/kxd/redirect-zt-uk.asp"},
      {true, "c36", nullptr, "http://draws.test/kxd/redirect-zt-uk.asp"},
  };
  for (const Case& c : cases) {
    // Empties the record between cases. The assignment keeps the same object, so the pointer given
    // to setShell stays good.
    shell = RecordingShell{};
    QAction* a = c.button ? w->toolbarAction(c.name) : w->menuAction(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    a->trigger();
    if (c.program) {
      ASSERT_EQ(shell.programs.size(), 1u) << c.name;
      EXPECT_EQ(shell.programs[0], c.program);
    } else {
      EXPECT_TRUE(shell.programs.empty()) << c.name;
    }
    if (c.url) {
      ASSERT_EQ(shell.urls.size(), 1u) << c.name;
      EXPECT_EQ(shell.urls[0], c.url);
    } else {
      EXPECT_TRUE(shell.urls.empty()) << c.name;
    }
  }
  EXPECT_EQ(exits, 0);
}

// The counter is not reset in between, so it reads 1 after the menu and 2 after the button.
TEST_F(PrincipaleTest, ExitFromMenuAndButton) {
  w->menuAction("Opz2")->trigger();
  EXPECT_EQ(exits, 1);
  w->toolbarAction("c37")->trigger();
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(msgs.shown.empty()) << "no confirmation";
}

// The action can be reached by name and by its keys, but must appear in no menu and on no button,
// so both are searched for it.
TEST_F(PrincipaleTest, HelpDeskHasOnlyAShortcut) {
  registerCounting("frm_helpdesk");
  QAction* desk = w->menuAction("HelpDesk");
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->shortcut(), QKeySequence("Ctrl+F1"));
  for (QAction* top : w->menuBar()->actions()) {
    EXPECT_NE(top, desk);
    if (top->menu()) {
      EXPECT_FALSE(top->menu()->actions().contains(desk));
    }
  }
  EXPECT_FALSE(w->Toolbar1()->actions().contains(desk));
  // Triggering the action runs what its shortcut would run.
  desk->trigger();
  EXPECT_EQ(CountingForm::loads()["frm_helpdesk"], 1);
  EXPECT_NE(w->host().find("frm_helpdesk"), nullptr);
}

TEST_F(PrincipaleTest, WindowMenuListsTheOpenWindowsAndActivatesTheChosenOne) {
  registerCounting("Aggiornamento");
  registerCounting("Appunti");
  w->show();
  w->menuAction("OpAgg")->trigger();
  w->menuAction("Util4")->trigger();
  // Brings the list up to date with the windows just opened before it is read.
  w->refreshWindowList();
  const QList<QAction*> list = w->windowListActions();
  ASSERT_EQ(list.size(), 2);
  EXPECT_TRUE(list[0]->text().contains("Aggiornamento window"));
  EXPECT_TRUE(list[1]->text().contains("Appunti window"));
  // The window opened last is the active one and so carries the mark.
  EXPECT_TRUE(list[1]->isChecked());
  list[0]->trigger();
  ASSERT_NE(w->area()->activeSubWindow(), nullptr);
  // The workspace activates frames while the host finds forms, so the form inside the active frame
  // is compared.
  EXPECT_EQ(w->area()->activeSubWindow()->widget(), w->host().find("Aggiornamento"));

  // Cascade, tile and arrange keep every window open.
  for (const char* c : {"sovrapponi", "affianca", "disponi"}) w->menuAction(c)->trigger();
  EXPECT_EQ(openWindows(), 2);
}

TEST_F(PrincipaleTest, ClosingTheMainWindowClosesEveryChildWindow) {
  registerCounting("Aggiornamento");
  registerCounting("Appunti");
  w->show();
  w->menuAction("OpAgg")->trigger();
  w->menuAction("Util4")->trigger();
  ASSERT_EQ(openWindows(), 2);
  // True means that the close was accepted, with no child window holding it back.
  EXPECT_TRUE(w->close());
  QApplication::processEvents();
  EXPECT_EQ(openWindows(), 0);
  // The host must forget the windows too, or a later search would find one that is closed.
  EXPECT_EQ(w->host().find("Aggiornamento"), nullptr);
  EXPECT_EQ(w->host().find("Appunti"), nullptr);
}

TEST_F(PrincipaleTest, BarraIsTheProgramsProgressBar) {
  ASSERT_NE(w->Barra(), nullptr);
  EXPECT_EQ(w->Barra()->objectName(), "Barra");
  // The cast gives the address of the Progress part of the bar, which need not be that of the
  // whole object, so the two pointers can be compared.
  EXPECT_EQ(&kp::progress(), static_cast<kp::Progress*>(w->Barra()));
  EXPECT_EQ(w->Barra()->minimum(), 0);
  // Set through the global access and read from the widget, which shows that both are one object.
  kp::progress().setMax(40);
  kp::progress().setValue(12);
  EXPECT_EQ(w->Barra()->max(), 40.0f);
  EXPECT_EQ(w->Barra()->value(), 12.0f);
  // Kept only to compare addresses after the window is gone; it is not followed again.
  kp::Progress* barra = w->Barra();
  w.reset();
  EXPECT_NE(&kp::progress(), barra) << "a closed main window leaves no dangling bar";
  // Progress must still accept a value with no main window, since code that reports it may run
  // without one.
  kp::progress().setValue(1);
}

TEST_F(PrincipaleTest, BuiltWindowsOpenFromTheirCommands) {
  w->show();
  struct Case {
    bool button;
    const char* name;
    const char* window;
  };
  // One window opened from a menu and one from a button, this time the program's own forms instead
  // of counting ones.
  for (const Case& c : {Case{false, "Opz1", "Archivio"}, Case{true, "c8", "Ritardi"}}) {
    QAction* a = c.button ? w->toolbarAction(c.name) : w->menuAction(c.name);
    a->trigger();
    QWidget* form = w->host().find(c.window);
    ASSERT_NE(form, nullptr) << c.name;
    EXPECT_EQ(form->objectName(), c.window);
  }
  EXPECT_EQ(openWindows(), 2);
  // The text after the check is built only when it fails, that is when there is a first message to
  // read.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
}

// A command whose window nobody registered would open nothing without a word: every window a
// command names is registered, or listed as not built yet (and then not registered).
TEST_F(PrincipaleTest, EveryWindowACommandNamesIsRegisteredOrListedAsNotBuilt) {
  const auto& notBuilt = kp::windowsNotBuiltYet();
  for (const kp::Command& c : kp::commandTable()) {
    // Other kinds of command open no window, so their target has nothing to be registered.
    if (c.kind != kp::CommandKind::OpenWindow && c.kind != kp::CommandKind::OpenTool) continue;
    const bool listed = std::find(notBuilt.begin(), notBuilt.end(), c.target) != notBuilt.end();
    // The two must differ: a window is either registered or on the list. Neither would mean a
    // command that silently does nothing, and both a list entry left behind after the window was
    // built.
    EXPECT_NE(w->isRegistered(QString::fromStdString(c.target)), listed) << c.control << " -> " << c.target;
  }
  // The other direction: an entry of the list that no command names is out of date.
  for (const std::string& name : notBuilt)
    EXPECT_TRUE(std::any_of(kp::commandTable().begin(), kp::commandTable().end(),
                            [&](const kp::Command& c) { return c.target == name; }))
        << name << " is listed but no command names it";
}

TEST_F(PrincipaleTest, APatchOfTheWorkspaceRepaintsLikeTheWholeOfIt) {
  // What a closed child window uncovers is repainted alone: it must match its surroundings.
  w->resize(900, 700);
  w->show();
  QApplication::processEvents();
  QWidget* vp = w->area()->viewport();
  const QImage whole = vp->grab().toImage();
  // Away from the top left corner, so a background drawn from the corner of the patch instead of
  // that of the workspace would not match.
  const QRect patch(40, vp->height() / 2, 120, 30);
  QPixmap part(vp->size());
  // Black first, so that pixels the partial repaint leaves out stand out.
  part.fill(Qt::black);
  // The corner of the region is drawn at the offset given. Using the corner of the patch for both
  // keeps each pixel at its own place, so one point can be read in both images.
  vp->render(&part, patch.topLeft(), QRegion(patch));
  const QImage alone = part.toImage();
  // The first and last rows of the patch, 0 and 29, where a shade that depends on the height would
  // drift apart most.
  for (int y : {0, patch.height() - 1}) {
    const QPoint at(patch.left() + 10, patch.top() + y);
    // The name of a colour leaves out its transparency, so only red, green and blue are compared.
    EXPECT_EQ(QColor(alone.pixel(at)).name(),
              QColor(whole.pixel(at)).name())
        << "row " << y;
  }
}
