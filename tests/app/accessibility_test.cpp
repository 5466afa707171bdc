// Every registered window as a keyboard and screen-reader user meets it: Tab walks the controls
// in reading order, frame by frame, and every control that takes the focus has a name of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/principale.h"
#include "app_support.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/data/database.h"
#include "platform/widgets/tabstrip.h"
#include "platform/widgets/window_names.h"
#include "support/draws_fixture.h"

namespace kp::test {
namespace {

// Every window the program registers: the commands' windows and those other windows open.
std::vector<QString> everyWindow() {
  std::vector<QString> names;
  for (const Command& c : commandTable())
    if (c.kind == CommandKind::OpenWindow || c.kind == CommandKind::OpenTool)
      if (std::find(names.begin(), names.end(), QString::fromStdString(c.target)) == names.end())
        names.push_back(QString::fromStdString(c.target));
  for (const char* opened : {windows::Inserimento, windows::FrmStampa})
    if (std::find(names.begin(), names.end(), opened) == names.end()) names.push_back(opened);
  return names;
}

class AllWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The notes window opens only on its notes file.
    createDatabaseFile("appunti.mpf", "", "CREATE TABLE Appunti (Testo TEXT)");
    Config c;
    c.webSite = "http://draws.test";
    setConfig(c);
    setShell(&shell);
    setMessages(&msgs);
    draws = std::make_unique<DrawsFixture>(sampleDrawings(60));
    w = std::make_unique<Principale>(draws->release());
    w->setExitAction([] {});
    w->resize(1280, 1000);
    w->show();
    w->activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    setShell(nullptr);
    setMessages(nullptr);
    QDir::setCurrent(previous);
  }

  // Opens each window in turn, as its command does, and hands it to `check`.
  void forEachWindow(const std::function<void(QWidget*)>& check) {
    const std::vector<QString> names = everyWindow();
    ASSERT_GE(names.size(), 30u);
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString());
      ASSERT_TRUE(w->isRegistered(name));
      QWidget* form = nullptr;
      if (w->host().knows(name)) {
        form = w->host().open(name);
      } else {
        for (const Command& c : commandTable())
          if (c.target == name.toStdString()) w->menuAction(QString::fromStdString(c.control))->trigger();
        for (QWidget* top : QApplication::topLevelWidgets())
          if (top->objectName() == name && top->isVisible()) form = top;
      }
      ASSERT_NE(form, nullptr) << "the window did not open";
      QApplication::setActiveWindow(form->window());
      QApplication::processEvents();
      check(form);
      if (w->host().knows(name))
        w->host().close(name);
      else
        form->close();
      QApplication::processEvents();
    }
  }

  QTemporaryDir folder;
  QString previous;
  RecordingShell shell;
  RecordingMessages msgs;
  std::unique_ptr<DrawsFixture> draws;
  std::unique_ptr<Principale> w;
};

bool takesTab(const QWidget* c) { return (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy(); }

// The controls Tab stops at: shown, enabled, taking Tab; of a group of options the chosen one.
std::vector<QWidget*> tabStops(QWidget* form) {
  std::vector<QWidget*> out;
  for (QWidget* c : form->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(form) || !c->isEnabled() || !takesTab(c)) continue;
    auto* option = qobject_cast<QRadioButton*>(c);
    if (option && option->autoExclusive() && !option->isChecked()) continue;
    out.push_back(c);
  }
  return out;
}

// The containers between a control and the window, innermost first.
std::vector<QWidget*> containersOf(QWidget* c, QWidget* form) {
  std::vector<QWidget*> out;
  for (QWidget* p = c->parentWidget(); p && p != form; p = p->parentWidget()) out.push_back(p);
  return out;
}

// Of two controls, the children of their nearest common container that hold each of them.
std::pair<QWidget*, QWidget*> siblingsHolding(QWidget* a, QWidget* b, QWidget* form) {
  std::vector<QWidget*> pa = containersOf(a, form), pb = containersOf(b, form);
  std::reverse(pa.begin(), pa.end());
  std::reverse(pb.begin(), pb.end());
  pa.push_back(a);
  pb.push_back(b);
  size_t i = 0;
  while (i + 1 < pa.size() && i + 1 < pb.size() && pa[i] == pb[i]) ++i;
  return {pa[i], pb[i]};
}

std::string names(const std::vector<QWidget*>& ws) {
  std::string s;
  for (QWidget* v : ws) s += v->objectName().toStdString() + " ";
  return s;
}

TEST(ReadingOrder, EveryWindowIsListed) {
  const std::vector<QString> names = everyWindow();
  for (const char* n : {windows::Archivio, windows::vincita, windows::sistemi, windows::Distanza,
                        windows::Appunti, windows::frm_helpdesk, windows::frmAbout})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

// From the first control Tab reaches every control once and comes back; it never goes back up
// within a column nor back left within a row, and it walks the controls of a frame together.
TEST_F(AllWindows, TabFollowsTheReadingOrderFrameByFrame) {
  forEachWindow([&](QWidget* form) {
    const std::vector<QWidget*> stops = tabStops(form);
    if (stops.empty()) return;
    stops.front()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited;
    for (int step = 0; step < 400; ++step) {
      QWidget* now = QApplication::focusWidget();
      ASSERT_NE(now, nullptr) << "the focus left the window after " << names(visited);
      while (now->focusProxy()) now = now->focusProxy();
      if (!visited.empty() && now == visited.front()) break;
      ASSERT_TRUE(form->isAncestorOf(now)) << names(visited) << " and on to " << now->objectName().toStdString();
      // Tab first walks the day, month and year of a date box.
      if (visited.empty() || visited.back() != now) visited.push_back(now);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::string path = names(visited);
    for (QWidget* s : stops)
      EXPECT_EQ(std::count(visited.begin(), visited.end(), s), 1)
          << s->objectName().toStdString() << " in " << path;
    // Round the whole cycle only the step from the last control back to the first goes back.
    std::vector<std::string> backwards;
    for (size_t i = 0; i < visited.size(); ++i) {
      QWidget* from = visited[i];
      QWidget* to = visited[(i + 1) % visited.size()];
      auto [a, b] = siblingsHolding(from, to, form);
      const QRect ra = a->geometry(), rb = b->geometry();
      const bool sameColumn = ra.left() < rb.right() && rb.left() < ra.right();
      const bool sameRow = ra.top() < rb.bottom() && rb.top() < ra.bottom();
      if ((sameColumn && rb.bottom() <= ra.top()) || (sameRow && !sameColumn && rb.right() <= ra.left()))
        backwards.push_back(from->objectName().toStdString() + " to " + to->objectName().toStdString());
    }
    EXPECT_LE(backwards.size(), 1u) << "goes back from " << ::testing::PrintToString(backwards)
                                    << ": " << path;
    // A frame's controls are one run of the walk (round the cycle: the walk may start inside).
    for (QWidget* frame : form->findChildren<QWidget*>()) {
      int entries = 0;
      for (size_t i = 0; i < visited.size(); ++i)
        if (frame->isAncestorOf(visited[i]) &&
            !frame->isAncestorOf(visited[(i + visited.size() - 1) % visited.size()]))
          ++entries;
      EXPECT_LE(entries, 1) << "the controls of " << frame->objectName().toStdString()
                            << " are split: " << path;
    }
  });
}

// What an assistive tool reads for a control: its name, and for a combo box (which the toolkit
// names by its value) the label it is labelled by.
QString spokenName(QWidget* c) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
  if (!iface) return QString();
  if (qobject_cast<QComboBox*>(c)) {
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
      if (label) return label->text(QAccessible::Name).remove(u'&').trimmed();
    return QString();
  }
  return iface->text(QAccessible::Name).remove(u'&').trimmed();
}

QString frameCaption(QWidget* c, QWidget* form) {
  for (QWidget* p : containersOf(c, form))
    if (auto* frame = qobject_cast<QGroupBox*>(p)) return frame->title().remove(u'&').trimmed();
  return QString();
}

TEST_F(AllWindows, EveryControlThatTakesTheFocusHasANameOfItsOwn) {
  int controls = 0;
  forEachWindow([&](QWidget* form) {
    for (QWidget* c : form->findChildren<QWidget*>()) {
      if (!takesTab(c) || c->window() != form->window() || qobject_cast<QComboBox*>(c->parentWidget()))
        continue;
      ++controls;
      const QString name = spokenName(c);
      EXPECT_FALSE(name.isEmpty()) << c->objectName().toStdString() << " ("
                                   << c->metaObject()->className() << ") has no name";
      const QString frame = frameCaption(c, form);
      if (!frame.isEmpty()) {
        EXPECT_NE(name, frame) << c->objectName().toStdString() << " reads as its frame";
      }
    }
  });
  EXPECT_GT(controls, 250);
}

// The condition tabs reach assistive tools as tabs named by their captions, the chosen one
// selected.
TEST_F(AllWindows, TheConditionTabsAreExposedByTheirCaptions) {
  QWidget* form = w->host().open(windows::sistemi);
  ASSERT_NE(form, nullptr);
  auto* strip = form->findChild<TabStrip*>("TabCond");
  ASSERT_NE(strip, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(strip);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::PageTabList);
  ASSERT_EQ(iface->childCount(), 14);
  strip->setSelectedItem(13);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* tab = iface->child(i);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), strip->caption(i + 1));
    EXPECT_EQ(tab->state().selected, i == 12) << i;
    EXPECT_EQ(tab->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(tab), i);
  }
  EXPECT_EQ(iface->childCount(), 14);
  EXPECT_EQ(iface->text(QAccessible::Name), "AND Groups");
  // Pressing a tab through the tool chooses it as a click does.
  QAccessibleInterface* sums = iface->child(1);
  ASSERT_NE(sums->actionInterface(), nullptr);
  sums->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(strip->SelectedItem(), 2);
  EXPECT_TRUE(form->findChild<QWidget*>("FrCond2")->isVisibleTo(form));
}

}  // namespace
}  // namespace kp::test
