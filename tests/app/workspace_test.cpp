// The workspace by the keyboard and by its arrange commands, as a user meets them: access keys,
// the keys that close and switch child windows, the About box, maximising, tile and cascade.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QPointer>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/principale.h"
#include "app_support.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/widgets/window_names.h"
#include "support/draws_fixture.h"

namespace kp::test {
namespace {

class Workspace : public MainWindowTest {};

// The letter after the mnemonic marker, or 0.
QChar mnemonic(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? QChar() : QChar(key[0].key()).toLower();
}

// A child window with a button whose access key is also the Statistics menu's.
class KeysForm : public ChildForm {
 public:
  KeysForm() : ChildForm("Keys", "Keys", 4000, 3000) {
    other = new QPushButton("Other", this);
    sums = new QPushButton("&Sums", this);
    other->setGeometry(10, 10, 100, 30);
    sums->setGeometry(10, 50, 100, 30);
    connect(sums, &QPushButton::clicked, this, [this] { ++presses; });
  }
  QPushButton* other;
  QPushButton* sums;
  int presses = 0;
};

void pressAlt(QChar letter) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (letter.unicode() - u'a')),
                  Qt::AltModifier);
  QApplication::processEvents();
}

// With the keyboard back in the workspace, Alt+S opens the Statistics menu again.
void expectStatisticsMenuByAltS(QMenu* statistics) {
  QApplication::processEvents();
  EXPECT_EQ(mnemonic(statistics->menuAction()->text()), u's');
  pressAlt(u's');
  EXPECT_TRUE(statistics->isVisible());
  statistics->hide();
}

// The About box by the keyboard: Alt+S is its "&System Info...", not the Statistics menu; the
// message it gives leaves the keyboard in it, so that Escape and then Enter close it.
TEST_F(Workspace, TheAboutBoxKeepsItsAccessKeyAndTheKeyboard) {
  showActive();
  QMenu* statistics = w->menu("Menu2");
  ASSERT_EQ(mnemonic(statistics->title()), u's');
  for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_Return}) {
    w->menuAction("OpHelp2")->trigger();
    QApplication::processEvents();
    QPointer<QWidget> about = w->findChild<QWidget*>("frmAbout");
    ASSERT_NE(about, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), about.data());
    msgs.shown.clear();
    pressAlt(u's');
    EXPECT_FALSE(statistics->isVisible()) << "the menu bar leaves the About box its key";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !msgs.shown.empty(); }, 1000));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "System info are not currently available");
    EXPECT_EQ(QApplication::activeWindow(), about.data());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), about.data());
    QTest::keyClick(QApplication::focusWidget(), close);
    QApplication::processEvents();
    EXPECT_TRUE(!about || !about->isVisible()) << "closed by key " << close;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Back in the main window, Alt+S opens the Statistics menu again.
  w->activateWindow();
  w->area()->setFocus();
  expectStatisticsMenuByAltS(statistics);
}

// In a child window its own access keys win over the menu bar's; the menu gets its key back
// when the keyboard leaves the window.
TEST_F(Workspace, TheActiveChildsAccessKeysWinOverTheMenus) {
  showActive();
  KeysForm* form = nullptr;
  w->host().registerForm("Keys", [&form] { return form = new KeysForm; });
  QMdiSubWindow* sub = open("Keys");
  ASSERT_NE(sub, nullptr);
  QMenu* statistics = w->menu("Menu2");
  form->other->setFocus();
  QApplication::processEvents();
  pressAlt(u's');
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->presses == 1; }, 1000));
  EXPECT_FALSE(statistics->isVisible());
  EXPECT_TRUE(mnemonic(statistics->menuAction()->text()).isNull()) << "no underline meanwhile";
  // Other letters still reach the menus from inside the child.
  QMenu* file = w->menu("Menu1");
  pressAlt(mnemonic(file->title()));
  EXPECT_TRUE(file->isVisible());
  file->hide();
  QApplication::processEvents();

  sub->close();
  QApplication::processEvents();
  w->area()->setFocus();
  expectStatisticsMenuByAltS(statistics);
}

// Ctrl+F4 closes the active child window; Ctrl+F6 and Ctrl+Tab go round the open ones (with
// Shift, the other way round), wherever the focus is inside the child.
TEST_F(Workspace, KeysCloseTheActiveChildAndGoRoundTheOthers) {
  showActive();
  const std::vector<QString> names = {windows::Ritardi, windows::Impostazioni, windows::vincita};
  for (const QString& n : names) open(n);
  auto activeName = [&] { return w->area()->activeSubWindow()->widget()->objectName(); };
  auto press = [&](QKeyCombination key) {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(focus), w->area()->activeSubWindow())
        << "the keys are pressed inside the child, in one of its controls";
    QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    QApplication::processEvents();
  };
  for (const QKeyCombination key :
       {Qt::CTRL | Qt::Key_F6, Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_F6,
        Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    const QString start = activeName();
    std::set<QString> seen = {start};
    for (int i = 0; i < 2; ++i) {
      press(key);
      EXPECT_NE(activeName(), i == 0 ? start : QString()) << "moves on";
      seen.insert(activeName());
    }
    EXPECT_EQ(seen.size(), 3u) << "every window in turn";
    press(key);
    EXPECT_EQ(activeName(), start) << "and round to the first";
  }
  const QString closing = activeName();
  press(Qt::CTRL | Qt::Key_F4);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->host().find(closing), nullptr);
  EXPECT_EQ(w->area()->subWindowList().size(), 2);
  press(Qt::CTRL | Qt::Key_F4);
  press(Qt::CTRL | Qt::Key_W);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w->area()->subWindowList().isEmpty());
}

// "Drawing details" maximised, then a fixed-size window opened from its menu: the maximised
// one goes back to its size, the new one opens at its own size with its title bar, and the
// main caption stays the program's.
TEST_F(Workspace, OpeningAFixedWindowOverAMaximisedOneRestoresItFirst) {
  for (const char* control : {"FileOp5", "Opz3"}) {
    SCOPED_TRACE(control);
    showActive(QSize(1024, 768));
    w->menuAction("StatOp3")->trigger();
    QApplication::processEvents();
    auto* details = qobject_cast<QMdiSubWindow*>(w->host().find(windows::Dettaglio)->parentWidget());
    const QRect normal = details->geometry();
    details->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(details->isMaximized());

    w->menuAction(control)->trigger();
    QApplication::processEvents();
    QMdiSubWindow* fixed = w->area()->activeSubWindow();
    ASSERT_NE(fixed, details);
    EXPECT_FALSE(details->isMaximized());
    EXPECT_EQ(details->geometry(), normal);
    EXPECT_FALSE(fixed->isMaximized());
    EXPECT_EQ(fixed->size(), fixed->sizeHint());
    EXPECT_GT(fixed->widget()->y(), 10) << "its title bar shows";
    EXPECT_EQ(w->windowTitle(), titoloProgramma());
    for (QMdiSubWindow* s : w->area()->subWindowList()) s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Eight windows of the program, as a user opens them.
const std::vector<QString>& eightWindows() {
  static const std::vector<QString> names = {
      windows::Archivio, windows::Ritardi,     windows::tabellone, windows::Sequenza,
      windows::freqritardi, windows::RitAmbi, windows::Formule,   windows::Impostazioni};
  return names;
}

// The strip at the top of a window that must stay in view: its title bar.
QRect titleBar(QMdiSubWindow* s) { return QRect(s->pos(), QSize(s->width(), s->widget()->y())); }

// Whether any window drawn over `s` covers part of its title bar.
bool titleCovered(QMdiArea* area, QMdiSubWindow* s) {
  const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
  for (qsizetype i = stack.indexOf(s) + 1; i < stack.size(); ++i)
    if (stack[i]->geometry().intersects(titleBar(s))) return true;
  return false;
}

class Arranged : public Workspace, public ::testing::WithParamInterface<QSize> {};

TEST_P(Arranged, TileKeepsEveryWindowInsideAndEveryTitleBarInView) {
  showActive(GetParam());
  std::vector<QMdiSubWindow*> subs;
  for (const QString& n : eightWindows()) subs.push_back(open(n));
  w->menuAction("affianca")->trigger();
  QApplication::processEvents();
  const QRect room = w->area()->viewport()->rect();
  bool atCorner = false;
  for (QMdiSubWindow* s : subs) {
    SCOPED_TRACE(s->widget()->objectName().toStdString());
    EXPECT_TRUE(room.contains(s->geometry()))
        << "inside " << room.width() << "x" << room.height() << ": at " << s->x() << "," << s->y();
    EXPECT_FALSE(titleCovered(w->area(), s));
    atCorner |= s->pos() == QPoint(0, 0);
  }
  EXPECT_TRUE(atCorner) << "from the top left";
  EXPECT_FALSE(w->area()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(w->area()->verticalScrollBar()->isVisible());
}

TEST_P(Arranged, TilePacksWindowsThatFitFromTheTopLeftWithoutOverlap) {
  showActive(GetParam());
  std::vector<QMdiSubWindow*> subs;
  for (const QString& n : {windows::Ritardi, windows::Impostazioni, windows::paridispari,
                           windows::Distanza, windows::interruzioni})
    subs.push_back(open(n));
  for (QMdiSubWindow* s : subs) s->move(200, 150);  // piled up
  w->menuAction("affianca")->trigger();
  QApplication::processEvents();
  const QRect room = w->area()->viewport()->rect();
  for (size_t i = 0; i < subs.size(); ++i) {
    const QRect r = subs[i]->geometry();
    EXPECT_TRUE(room.contains(r)) << i;
    bool leftHeld = r.left() == 0, topHeld = r.top() == 0;
    for (size_t j = 0; j < subs.size(); ++j) {
      if (j == i) continue;
      EXPECT_FALSE(r.intersects(subs[j]->geometry())) << i << " and " << j;
      leftHeld |= subs[j]->geometry().right() + 1 == r.left();
      topHeld |= subs[j]->geometry().bottom() + 1 == r.top();
    }
    EXPECT_TRUE(leftHeld && topHeld) << "window " << i << " is packed against its neighbours";
  }
}

TEST_P(Arranged, CascadeKeepsTheActiveWindowOnTopAndEveryTitleBarInView) {
  showActive(GetParam());
  std::vector<QMdiSubWindow*> subs;
  for (const QString& n : eightWindows()) subs.push_back(open(n));
  for (QMdiSubWindow* chosen : {subs[2], subs[7]}) {
    w->area()->setActiveSubWindow(chosen);
    w->menuAction("sovrapponi")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w->area()->activeSubWindow(), chosen);
    EXPECT_EQ(w->area()->subWindowList(QMdiArea::StackingOrder).back(), chosen) << "on top";
    const QRect room = w->area()->viewport()->rect();
    for (QMdiSubWindow* s : subs) {
      SCOPED_TRACE(s->widget()->objectName().toStdString());
      EXPECT_TRUE(room.contains(titleBar(s).topLeft()));
      EXPECT_FALSE(titleCovered(w->area(), s));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Arranged,
                         ::testing::Values(QSize(1024, 768), QSize(1280, 1024)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace kp::test
