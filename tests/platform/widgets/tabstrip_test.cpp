#include "platform/widgets/tabstrip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace kp {
namespace {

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
    if (r.right() == s.width() - 1) ++rowsEnding;
    if (i > 1) {
      const QRect before = s.tabRect(i - 1);
      EXPECT_TRUE(r.top() > before.top() ||
                  (r.top() == before.top() && r.left() == before.right() + 1))
          << i;
    }
    EXPECT_GE(r.width(), s.fontMetrics().horizontalAdvance(kTabs[i - 1])) << i;
  }
  EXPECT_EQ(rowsEnding, s.rowCount());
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
  pressAt(s, s.tabRect(9).center());   // the selected tab again
  pressAt(s, s.panelRect().center());  // not a tab
  EXPECT_EQ(clicks, (std::vector<int>{9, 9}));
  s.setSelectedItem(3);
  EXPECT_EQ(s.SelectedItem(), 3);
  EXPECT_EQ(clicks.size(), 2u);
  s.setSelectedItem(15);
  EXPECT_EQ(s.SelectedItem(), 3);
}

}  // namespace
}  // namespace kp
