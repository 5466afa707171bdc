/*
 * Drives a grid of NumberPicker widgets with simulated keys, clicks and accessibility actions, and
 * checks which widget has the focus, which numbers were picked and what is painted. The fixture
 * starts a test with the focus on the button ahead of the grid, so a Tab is the way in. Key
 * presses go to whatever has the focus at that moment, which makes a test a chain where a step
 * depends on where the last one landed. Picks arrive through the clicked signal and collect in one
 * list, in order.
 */
#include "platform/widgets/number_picker.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace kp {
namespace {

// A button, then numbers 1..9 in rows of three, then another button: how the windows lay them.
class Pickers : public ::testing::Test {
 protected:
  // The order of creation matters: Qt's default Tab order follows it, so the numbers come between
  // the two buttons. The window has to be shown and made active before the focus can be relied on.
  void SetUp() override {
    before = new QPushButton("Before", &window);
    before->setGeometry(0, 0, 80, 20);
    box = new QWidget(&window);
    box->setGeometry(0, 30, 120, 90);
    for (int n = 1; n <= 9; ++n) {
      auto* p = new NumberPicker(n, box);
      // Number 5 has column (5 - 1) % 3 = 1 and row (5 - 1) / 3 = 1, so it sits at 40, 30.
      p->setGeometry(((n - 1) % 3) * 40, ((n - 1) / 3) * 30, 36, 26);
      QObject::connect(p, &NumberPicker::clicked, [this](int v) { picks.push_back(v); });
      number.push_back(p);
    }
    after = new QPushButton("After", &window);
    after->setGeometry(0, 130, 80, 20);
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  NumberPicker* at(int n) { return number[size_t(n - 1)]; }
  // Some widget must have the focus before the call. It is asked for again after the press, since
  // the press may have moved it.
  QWidget* key(int k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
    return QApplication::focusWidget();
  }

  QWidget window;
  QPushButton* before = nullptr;
  QPushButton* after = nullptr;
  QWidget* box = nullptr;
  std::vector<NumberPicker*> number;
  std::vector<int> picks;
};

TEST_F(Pickers, TabEntersTheNumbersOnceAndTheArrowsMoveAmongThem) {
  EXPECT_EQ(key(Qt::Key_Tab), at(1));
  EXPECT_EQ(key(Qt::Key_Tab), after) << "one Tab leaves the numbers";
  EXPECT_EQ(key(Qt::Key_Backtab), at(1));
  struct Step {
    int key, lands;
  };
  // Right runs on past the end of a row, from 3 to 4, while Down on the bottom row and Up on the
  // top row stay where they are.
  for (Step s : {Step{Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 4}, {Qt::Key_Down, 7},
                 {Qt::Key_Down, 7}, {Qt::Key_Up, 4}, {Qt::Key_Left, 3}, {Qt::Key_Up, 3}})
    EXPECT_EQ(key(s.key), at(s.lands)) << s.key;
  // Tab comes back to the number the user left.
  key(Qt::Key_Tab);
  EXPECT_EQ(key(Qt::Key_Backtab), at(3));
}

TEST_F(Pickers, SpaceAndAClickPickAndDisabledNumbersAreSkipped) {
  key(Qt::Key_Tab);
  key(Qt::Key_Space);
  QTest::mouseClick(at(5), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), at(5));
  // A letter key adds nothing to the picks.
  QTest::keyClick(at(5), Qt::Key_A);
  EXPECT_EQ(picks, (std::vector<int>{1, 5}));
  at(6)->setEnabled(false);
  // From 5 the arrow passes over the disabled 6.
  EXPECT_EQ(key(Qt::Key_Right), at(7));
  // The number Tab stops at is disabled: another one takes its place.
  at(7)->setEnabled(false);
  before->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(key(Qt::Key_Tab), at(1));
  for (NumberPicker* p : number) p->setEnabled(false);
  before->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(key(Qt::Key_Tab), after) << "nothing to pick";
  at(8)->setEnabled(true);
  before->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(key(Qt::Key_Tab), at(8));
}

TEST_F(Pickers, TheFocusedNumberShowsAMark) {
  // Taken while the focus is still on the first button, so it shows the number without its mark.
  const QImage plain = at(1)->grab().toImage();
  key(Qt::Key_Tab);
  ASSERT_TRUE(at(1)->hasFocus());
  EXPECT_NE(at(1)->grab().toImage(), plain);
  key(Qt::Key_Right);
  EXPECT_EQ(at(1)->grab().toImage(), plain);
}

TEST_F(Pickers, AssistiveToolsSeeAButtonNamedByItsNumber) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(at(4));
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Button);
  EXPECT_EQ(iface->text(QAccessible::Name), "4");
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picks, (std::vector<int>{4}));
}

}  // namespace
}  // namespace kp
