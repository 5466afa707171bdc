/*
 * Checks how TabStrip lays out its tabs, reacts to the mouse, marks the focus and presents itself
 * to assistive tools. Tabs are numbered from 1 in its own methods, whereas the caption list and
 * the accessible children count from 0. Layout is read through tabRect and panelRect, and the same
 * rectangles then serve as targets for clicks and as areas of the grabbed images.
 */
#include "platform/widgets/tabstrip.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

namespace kp {
namespace {

// Sends only a press, with no release, so the strip has to react to the press itself. sendEvent
// delivers it before returning, so the result can be checked at once.
void pressAt(TabStrip& s, QPoint at) {
  QMouseEvent e(QEvent::MouseButtonPress, at, s.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(&s, &e);
}

const QStringList kTabs = {"Fixed",        "Sums",          "Even - Odd",
                           "Distance",     "Breaks",        "Formulas S.6",
                           "Formulas S.7", "Formulas S.14", "Consecutive Pairs",
                           "Simmetries",   "Parallelism",   "Consecutive Num.",
                           "AND Groups",   "OR Groups"};

// At 360 pixels the captions need several rows; at 2000 they fit on one.
TEST(TabStrip, TabsWrapOntoRowsThatSpanTheStripAndKeepTheirOrder) {
  TabStrip s;
  s.setTabs(kTabs);
  s.resize(360, 270);
  ASSERT_EQ(s.count(), 14);
  EXPECT_GT(s.rowCount(), 1);
  int rowsEnding = 0;
  for (int i = 1; i <= 14; ++i) {
    const QRect r = s.tabRect(i);
    EXPECT_TRUE(s.rect().contains(r)) << i;
    // QRect::right() is left + width - 1, so a tab that touches the edge of a strip 360 wide ends
    // at 359. One such tab per row means that no row stops short.
    if (r.right() == s.width() - 1) ++rowsEnding;
    if (i > 1) {
      const QRect before = s.tabRect(i - 1);
      // A tab either starts on a lower row or begins one pixel after the previous one ends, so
      // there are no gaps or overlaps within a row.
      EXPECT_TRUE(r.top() > before.top() ||
                  (r.top() == before.top() && r.left() == before.right() + 1))
          << i;
    }
    EXPECT_GE(r.width(), s.fontMetrics().horizontalAdvance(kTabs[i - 1])) << i;
  }
  EXPECT_EQ(rowsEnding, s.rowCount());
  // The panel takes all the height left under the last row.
  EXPECT_EQ(s.panelRect().top(), s.tabRect(14).bottom() + 1);
  EXPECT_EQ(s.panelRect().bottom(), s.height() - 1);
  s.resize(2000, 270);
  EXPECT_EQ(s.rowCount(), 1);
}

TEST(TabStrip, AClickSelectsTheTabAndReportsIt) {
  TabStrip s;
  s.setTabs(kTabs);
  s.resize(360, 270);
  EXPECT_EQ(s.SelectedItem(), 1);
  std::vector<int> clicks;
  QObject::connect(&s, &TabStrip::tabClicked, [&](int i) { clicks.push_back(i); });
  pressAt(s, s.tabRect(9).center());
  EXPECT_EQ(s.SelectedItem(), 9);
  // Clicking the chosen tab reports it again, hence two nines in the list, while a click on the
  // panel reports nothing.
  pressAt(s, s.tabRect(9).center());   // the selected tab again
  pressAt(s, s.panelRect().center());  // not a tab
  EXPECT_EQ(clicks, (std::vector<int>{9, 9}));
  s.setSelectedItem(3);
  EXPECT_EQ(s.SelectedItem(), 3);
  // Choosing a tab from code changes the selection without a signal, so the count stays at two.
  EXPECT_EQ(clicks.size(), 2u);
  // There are 14 tabs; a number past the last one is ignored and the selection stays.
  s.setSelectedItem(15);
  EXPECT_EQ(s.SelectedItem(), 3);
}

// What the strip looks like in its tab row, with or without the focus.
QImage tabRow(TabStrip& s) { return s.grab(QRect(0, 0, s.width(), s.tabRect(1).bottom())).toImage(); }

TEST(TabStrip, TheFocusShowsAMarkOnTheChosenTab) {
  QWidget window;
  auto* s = new TabStrip(&window);
  s->setTabs({"Fixed", "Sums"});
  s->setGeometry(0, 0, 300, 120);
  auto* other = new QLineEdit(&window);
  other->setGeometry(0, 130, 100, 20);
  window.show();
  QApplication::setActiveWindow(&window);
  other->setFocus();
  QApplication::processEvents();
  // Taken while the line edit has the focus, so the two images differ only by what the strip draws
  // for its own focus.
  const QImage without = tabRow(*s);
  s->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(s->hasFocus());
  const QImage with = tabRow(*s);
  EXPECT_NE(with, without);
  // The mark is on the chosen tab only.
  const QRect second = s->tabRect(2);
  // Two pixels on each side are left out, so only the inside of the other tab is compared and not
  // its border.
  EXPECT_EQ(with.copy(second.adjusted(2, 2, -2, -2)), without.copy(second.adjusted(2, 2, -2, -2)));
}

TEST(TabStrip, AssistiveToolsSeeEachTabByItsCaptionAndCanPressIt) {
  TabStrip s;
  s.setTabs({"Fixed", "Sums", "&Even && Odd"});
  s.resize(300, 120);
  std::vector<int> clicks;
  QObject::connect(&s, &TabStrip::tabClicked, [&](int i) { clicks.push_back(i); });
  QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(&s);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->role(), QAccessible::PageTabList);
  ASSERT_EQ(strip->childCount(), 3);
  // Child 2 is the third tab. A single & marks a shortcut letter and is dropped, while && stands
  // for one real &, so "&Even && Odd" reads as "Even & Odd".
  EXPECT_EQ(strip->child(2)->text(QAccessible::Name), "Even & Odd");
  EXPECT_EQ(strip->text(QAccessible::Name), "Fixed") << "reads as its chosen tab";
  QAccessibleInterface* sums = strip->child(1);
  EXPECT_FALSE(sums->state().selected);
  const QRect r = s.tabRect(2);
  // Accessible rectangles are in screen coordinates, so the tab's corner has to be mapped from the
  // strip.
  EXPECT_EQ(sums->rect(), QRect(s.mapToGlobal(r.topLeft()), r.size()));
  EXPECT_EQ(strip->childAt(sums->rect().center().x(), sums->rect().center().y()), sums);
  // Pressing through accessibility has to do what a click does: select the tab and send the signal
  // once.
  sums->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(s.SelectedItem(), 2);
  EXPECT_TRUE(sums->state().selected);
  EXPECT_EQ(clicks, (std::vector<int>{2}));
  // Fewer tabs: the tool is told of no tab that is gone.
  s.setTabs({"One"});
  EXPECT_EQ(strip->childCount(), 1);
  // The test still holds the interface of a tab that no longer exists, so it has to report itself
  // as invalid.
  EXPECT_FALSE(sums->isValid());
}

}  // namespace
}  // namespace kp
