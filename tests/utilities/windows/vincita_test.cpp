/*
 * Drives the potential win window through its stake boxes, ball count and buttons, then reads the
 * grid back as text. The fixture opens the window before the test body runs, so tests set the odds
 * in the global settings afterwards and then compute. The amounts follow one pattern: the stake is
 * split over the combinations the balls can form, multiplied by the odds, and counted once per
 * winning combination.
 */
#include "utilities/windows/vincita.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "utilities/potential_win.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

// The value in the comment has blue in its high byte, so 80 is the blue part, while QColor takes
// red first.
const QColor kTotalColour(0xFF, 0xFF, 0x80);  // &H80FFFF&
const QColor kWhite(0xFF, 0xFF, 0xFF);

class PotentialWinWindow : public UtilitiesWindows {
 protected:
  // The base set-up must run first, since it registers the windows that open() looks up.
  void SetUp() override {
    UtilitiesWindows::SetUp();
    w = open<utilities::vincita>("vincita");
    ASSERT_NE(w, nullptr);
    grid = in<FlexGrid>(w, "Griglia");
    balls = in<QComboBox>(w, "CbQtNum");
  }
  // The temporary string lives until the whole expression ends, so the pointer stays valid during
  // the lookup.
  QLineEdit* stake(int i) { return in<QLineEdit>(w, ("Posta" + std::to_string(i)).c_str()); }
  void compute() { in<QPushButton>(w, "Command1")->click(); }
  // The data cells, rows 1..6 by columns 1..6.
  std::vector<std::vector<QString>> cells() const {
    std::vector<std::vector<QString>> t;
    // Row 0 and column 0 hold the titles, so reading starts at 1.
    for (int r = 1; r <= 6; ++r) {
      t.emplace_back();
      for (int c = 1; c <= 6; ++c) t.back().push_back(grid->TextMatrix(r, c));
    }
    return t;
  }

  utilities::vincita* w = nullptr;
  FlexGrid* grid = nullptr;
  QComboBox* balls = nullptr;
};

TEST_F(PotentialWinWindow, OpensWithItsGridTitlesAndOneBall) {
  EXPECT_EQ(w->windowTitle(), "Potential win");
  EXPECT_EQ(balls->currentText(), "1");
  ASSERT_EQ(balls->count(), 10);
  EXPECT_EQ(balls->itemText(9), "10");
  EXPECT_TRUE(balls->isEditable());
  ASSERT_EQ(grid->Rows(), 7);
  ASSERT_EQ(grid->Cols(), 7);
  const char* columns[] = {"1 drawn", "2 drawn", "3 drawn", "4 drawn", "5 drawn", "6 drawn"};
  const char* rows[] = {"Single", "Double", "Treble", "Four-fold", "Five-fold", "Total"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(grid->TextMatrix(0, i + 1), columns[i]);
    EXPECT_EQ(grid->TextMatrix(i + 1, 0), rows[i]);
    // There are six titles but five stake boxes, so the last pass looks at box 0 again.
    EXPECT_TRUE(stake(i < 5 ? i : 0)->text().isEmpty());
  }
  EXPECT_EQ(grid->ColWidth(1), 1000);
  EXPECT_EQ(grid->ColWidth(2), 1500);
  EXPECT_EQ(grid->ColWidth(6), 1500);
}

struct WinCase {
  const char* name;
  const char* balls;
  std::array<const char*, 5> stakes;
  // Stakes and odds share an index: 0 is the single, 4 the five-fold.
  std::array<float, 5> odds;
  // The cells that hold an amount (row, column, text); every other data cell is empty.
  std::vector<std::tuple<int, int, const char*>> filled;
  friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
};

class PotentialWinExample : public PotentialWinWindow,
                            public ::testing::WithParamInterface<WinCase> {};

TEST_P(PotentialWinExample, FillsTheGrid) {
  const WinCase& c = GetParam();
  for (int i = 0; i < 5; ++i) impostazioni().Quote[i] = c.odds[size_t(i)];
  balls->setEditText(c.balls);
  for (int i = 0; i < 5; ++i) stake(i)->setText(c.stakes[size_t(i)]);
  compute();
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  std::vector<std::vector<QString>> expected(6, std::vector<QString>(6));
  // Cases count rows and columns from 1 as the grid does, the vectors from 0.
  for (const auto& [r, col, text] : c.filled) expected[size_t(r - 1)][size_t(col - 1)] = text;
  EXPECT_EQ(cells(), expected);
  for (int col = 1; col <= 6; ++col)
    EXPECT_EQ(grid->CellBackColor(6, col),
              grid->TextMatrix(6, col).isEmpty() ? kWhite : kTotalColour)
        << col;
}

INSTANTIATE_TEST_SUITE_P(
    PotentialWin, PotentialWinExample,
    ::testing::Values(
        WinCase{"OneBallSingle", "1", {"10", "", "", "", ""}, {5, 0, 0, 0, 0},
                {{1, 1, "50.00"}, {6, 1, "50.00"}}},
        WinCase{"FiveBallsDouble",
                "5",
                {"", "100", "", "", ""},
                {0, 20, 0, 0, 0},
                {{2, 2, "200.00"}, {2, 3, "600.00"}, {2, 4, "1,200.00"}, {2, 5, "2,000.00"},
                 {6, 2, "200.00"}, {6, 3, "600.00"}, {6, 4, "1,200.00"}, {6, 5, "2,000.00"}}},
        WinCase{"StakeHalfDown", "1", {"2.5", "", "", "", ""}, {5, 0, 0, 0, 0},
                {{1, 1, "10.00"}, {6, 1, "10.00"}}},
        WinCase{"StakeHalfUp", "1", {"3.5", "", "", "", ""}, {5, 0, 0, 0, 0},
                {{1, 1, "20.00"}, {6, 1, "20.00"}}},
        WinCase{"ZeroOddsLeaveTheirRowEmpty", "2", {"10", "10", "", "", ""}, {0, 20, 0, 0, 0},
                {{2, 2, "200.00"}, {6, 2, "200.00"}}},
        WinCase{"ThreeBallsLeaveTheLastKindsEmpty",
                "3",
                {"6", "6", "6", "6", "6"},
                {10, 10, 10, 10, 10},
                {{1, 1, "20.00"}, {1, 2, "40.00"}, {1, 3, "60.00"}, {2, 2, "20.00"},
                 {2, 3, "60.00"}, {3, 3, "60.00"}, {6, 1, "20.00"}, {6, 2, "60.00"},
                 {6, 3, "180.00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PotentialWinWindow, BallsThatAreNoWholeNumberFromOneToTenAreRefused) {
  impostazioni().Quote[0] = 5;
  stake(0)->setText("10");
  for (const char* typed : {"", "abc", "0", "11", "2.5", "-1"}) {
    SCOPED_TRACE(typed);
    // A valid run fills the grid first, so the empty cells checked below prove that the refusal
    // cleared it.
    balls->setEditText("1");
    compute();
    ASSERT_EQ(grid->TextMatrix(1, 1), "50.00");
    msgs.shown.clear();
    balls->setEditText(typed);
    compute();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, utilities::MsgWinBalls);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(cells(), std::vector<std::vector<QString>>(6, std::vector<QString>(6)));
  }
}

TEST_F(PotentialWinWindow, ResetEmptiesTheStakesAndTheGridAndKeepsTheBalls) {
  impostazioni().Quote[0] = 5;
  balls->setEditText("2");
  stake(0)->setText("10");
  stake(4)->setText("3");
  compute();
  // Makes sure there is something to clear; otherwise the checks after the reset would pass on an
  // untouched grid.
  ASSERT_FALSE(grid->TextMatrix(6, 1).isEmpty());
  in<QPushButton>(w, "Command3")->click();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(stake(i)->text().isEmpty()) << i;
  EXPECT_EQ(cells(), std::vector<std::vector<QString>>(6, std::vector<QString>(6)));
  EXPECT_EQ(grid->CellBackColor(6, 1), kWhite);
  EXPECT_EQ(balls->currentText(), "2");
}

TEST_F(PotentialWinWindow, EnterMovesThroughTheStakesToComputeWithoutPressingIt) {
  impostazioni().Quote[0] = 5;
  stake(0)->setText("10");
  stake(0)->setFocus();
  // Starting from box 0, five presses end on the compute button. The last one only brings the
  // focus there; a click would have put 50.00 in the first cell.
  for (const char* next : {"Posta1", "Posta2", "Posta3", "Posta4", "Command1"}) {
    pressEnter();
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_TRUE(grid->TextMatrix(1, 1).isEmpty()) << "Compute is not pressed";
  // Twenty digits go in and fifteen are expected back. The focus is on the button by now, so
  // moving it here is a real focus change, which must select the text.
  stake(2)->setText("12345678901234567890");
  stake(2)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(stake(2)->selectedText(), "123456789012345");
}

TEST_F(PotentialWinWindow, CloseClosesIt) {
  in<QPushButton>(w, "Command2")->click();
  // isOpen() handles pending events before it looks, so a close that finishes later is still seen.
  EXPECT_FALSE(isOpen("vincita"));
}

}  // namespace
}  // namespace kp::test
