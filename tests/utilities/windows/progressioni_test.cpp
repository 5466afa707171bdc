/*
 * Checks the window that works out a series of stakes from a wanted win, a number of bets, the
 * balls played and the kind of bet. The fixture opens it, enter() fills the inputs, compute()
 * presses the button, and rows() reads back the grid below its header. Odds and minimum stakes
 * come from the shared settings, which tests change after the window has opened, so they have to
 * be read when Compute is pressed. Refused input gives one message and leaves only the header.
 */
#include "utilities/windows/progressioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "utilities/stakes_progression.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

using Row = std::vector<QString>;

class ProgressionWindow : public UtilitiesWindows {
 protected:
  void SetUp() override {
    UtilitiesWindows::SetUp();
    w = open<utilities::Progressioni>("Progressioni");
    ASSERT_NE(w, nullptr);
    grid = in<FlexGrid>(w, "Griglia");
  }
  QLineEdit* win() { return in<QLineEdit>(w, "vincita"); }
  QComboBox* combo(const char* name) { return in<QComboBox>(w, name); }
  QCheckBox* minimum() { return in<QCheckBox>(w, "PuntMin"); }
  void compute() { in<QPushButton>(w, "Command1")->click(); }
  // setEditText puts in any text, listed or not, which lets the tests enter values such as 51 bets
  // or a "6-fold".
  void enter(const char* W, const char* N, const char* g, const char* kind, bool puntMin) {
    win()->setText(W);
    combo("colpi")->setEditText(N);
    combo("NumGt")->setEditText(g);
    combo("Sorti")->setEditText(kind);
    minimum()->setChecked(puntMin);
  }
  // Starts at row 1, since row 0 holds the titles; a grid with just its header gives an empty
  // list.
  std::vector<Row> rows() const {
    std::vector<Row> t;
    for (int r = 1; r < grid->Rows(); ++r) {
      t.emplace_back();
      for (int c = 0; c < grid->Cols(); ++c) t.back().push_back(grid->TextMatrix(r, c));
    }
    return t;
  }

  utilities::Progressioni* w = nullptr;
  FlexGrid* grid = nullptr;
};

TEST_F(ProgressionWindow, OpensWithItsChoicesAndAnEmptyGrid) {
  EXPECT_EQ(w->windowTitle(), "Stakes progression");
  EXPECT_TRUE(win()->text().isEmpty());
  EXPECT_EQ(combo("colpi")->currentText(), "10");
  EXPECT_EQ(combo("NumGt")->currentText(), "1");
  EXPECT_EQ(combo("Sorti")->currentText(), "Single");
  EXPECT_TRUE(minimum()->isChecked());
  EXPECT_EQ(minimum()->text(), "Stake compatible with minimum bet");
  QStringList bets;
  for (int i = 0; i < combo("colpi")->count(); ++i) bets << combo("colpi")->itemText(i);
  // The list runs from 1 to 27 and then from 30 to 50, which is 27 + 21 = 48 entries.
  EXPECT_EQ(bets.size(), 27 + 21);
  EXPECT_EQ(bets[26], "27");
  EXPECT_EQ(bets[27], "30") << "no 28 and 29";
  EXPECT_EQ(bets.back(), "50");
  QStringList kinds;
  for (int i = 0; i < combo("Sorti")->count(); ++i) kinds << combo("Sorti")->itemText(i);
  EXPECT_EQ(kinds, (QStringList{"Single", "Double", "Treble", "4-fold", "5-fold"}));
  ASSERT_EQ(grid->Rows(), 1);
  const char* titles[] = {"Num.",      "Stake/comb.", "Total Stake",
                          "Gross win", "Investment",  "Net win"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid->TextMatrix(0, c), titles[c]);
  EXPECT_EQ(grid->ColWidth(0), 600);
  EXPECT_EQ(grid->ColWidth(5), 1500);
}

struct ProgressionCase {
  const char* name;
  const char* W;
  const char* N;
  const char* g;
  const char* kind;
  bool puntMin;
  float odds;      // of the chosen kind
  double minimum;  // minimum stake of the chosen kind
  std::vector<Row> expected;
  friend void PrintTo(const ProgressionCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressionExample : public ProgressionWindow,
                           public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionExample, FillsOneRowABet) {
  const ProgressionCase& c = GetParam();
  // The position of a kind in the list is also its index in the odds and minimum stakes, so a new
  // order in the list would shift both.
  const int k = combo("Sorti")->findText(c.kind);
  ASSERT_GE(k, 0);
  impostazioni().Quote[k] = c.odds;
  impostazioni().PuntateMinime[k] = c.minimum;
  enter(c.W, c.N, c.g, c.kind, c.puntMin);
  compute();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  const std::vector<Row> shown = rows();
  // Fatal, because the loop below reads as many rows as are expected.
  ASSERT_GE(shown.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(shown[i], c.expected[i]) << i;
}

// Single at odds 10 nets 9 per unit staked, so a win of 90 needs 90 / 9 = 10. The second bet must
// also recover that 10: 100 / 9 = 11.11. The third recovers 21.11: 111.11 / 9 = 12.35. Amounts are
// rounded for display only, hence 123.46 and not 123.50. In the second case the minimum lifts the
// stake from 10 to 20. Five balls make 10 doubles; at 1 each they cost 10, and one winning at 100
// leaves 90.
INSTANTIATE_TEST_SUITE_P(
    Progression, ProgressionExample,
    ::testing::Values(
        ProgressionCase{"SingleWithoutMinimum", "90", "3", "1", "Single", false, 10, 1,
                        {{"1", "10.00", "10.00", "100.00", "10.00", "90.00"},
                         {"2", "11.11", "11.11", "111.11", "21.11", "90.00"},
                         {"3", "12.35", "12.35", "123.46", "33.46", "90.00"}}},
        ProgressionCase{"MinimumStakeAboveTheComputedOne", "90", "1", "1", "Single", true, 10, 20,
                        {{"1", "20.00", "20.00", "200.00", "20.00", "180.00"}}},
        ProgressionCase{"FiveBallsOnDoubles", "90", "1", "5", "Double", false, 100, 1,
                        {{"1", "1.00", "10.00", "100.00", "10.00", "90.00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionWindow, NoBetsLeavesTheHeaderOnly) {
  impostazioni().Quote[0] = 10;
  enter("90", "3", "1", "Single", false);
  compute();
  // The header and three bets. These rows must be there first, so that the next computation shows
  // old results being cleared.
  ASSERT_EQ(grid->Rows(), 4);
  // Zero bets is accepted without a message, whereas -1 is refused.
  enter("90", "0", "1", "Single", false);
  compute();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(grid->Rows(), 1);
}

// The settings window's tests have a type of the same name; the unnamed namespaces keep the two
// apart when they are linked into one program.
struct RefusedCase {
  const char* name;
  const char* W;
  const char* N;
  const char* g;
  const char* kind;
  float singleOdds;
  std::string message;
  MsgIcon icon;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressionRefused : public ProgressionWindow,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ProgressionRefused, WithItsMessageAndNothingComputed) {
  const RefusedCase& c = GetParam();
  // Usable odds for each kind first, so that a refusal comes from the input under test; the case
  // then sets the odds for Single.
  for (float& q : impostazioni().Quote) q = 10;
  impostazioni().Quote[0] = c.singleOdds;
  enter(c.W, c.N, c.g, c.kind, false);
  compute();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, c.icon);
  EXPECT_EQ(grid->Rows(), 1);
}

// Odds of 1 return just the stake, so the net odds are 0 and no stake could reach the win. A
// 4-fold needs at least four balls, and 3 are played. 51 is one past the longest series in the
// list. The texts are compared exactly, including the two blanks before the 3.
INSTANTIATE_TEST_SUITE_P(
    Progression, ProgressionRefused,
    ::testing::Values(
        RefusedCase{"NoMinimumWin", "", "10", "1", "Single", 10, utilities::MsgProgressionWin,
                    MsgIcon::Information},
        RefusedCase{"MoreDrawnThanPlayed", "90", "10", "3", "4-fold", 10,
                    "It's impossible to prognosticate  3 balls for the selected kinds of bet",
                    MsgIcon::Information},
        RefusedCase{"ElevenBalls", "90", "10", "11", "Single", 10, utilities::MsgProgressionBalls,
                    MsgIcon::Exclamation},
        RefusedCase{"FiftyOneBets", "90", "51", "1", "Single", 10, utilities::MsgProgressionBets,
                    MsgIcon::Exclamation},
        RefusedCase{"NegativeBets", "90", "-1", "1", "Single", 10, utilities::MsgProgressionBets,
                    MsgIcon::Exclamation},
        RefusedCase{"NetOddsZero", "90", "10", "1", "Single", 1, utilities::MsgProgressionOdds,
                    MsgIcon::Exclamation},
        RefusedCase{"KindNotInTheList", "90", "10", "1", "6-fold", 10,
                    utilities::MsgProgressionKind, MsgIcon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionWindow, EnterMovesThroughTheInputsToComputeWithoutPressingIt) {
  // With valid odds and a win of 90 typed, an accidental press of Compute would fill the grid and
  // show up below.
  impostazioni().Quote[0] = 10;
  win()->setText("90");
  win()->setFocus();
  for (const char* next : {"colpi", "NumGt", "Sorti", "Command1"}) {
    pressEnter();
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_EQ(grid->Rows(), 1) << "Compute is not pressed";
  // An editable QComboBox can add its text to the list on Enter; the count stays at 27 + 21.
  EXPECT_EQ(combo("colpi")->count(), 48) << "Enter adds nothing to a list";
  win()->setText("1234567890123456789012345");
  win()->setFocus(Qt::TabFocusReason);
  // Of the 25 digits, the first 20 are selected when the box gets the focus.
  EXPECT_EQ(win()->selectedText(), "12345678901234567890");
}

TEST_F(ProgressionWindow, CloseClosesIt) {
  in<QPushButton>(w, "Command2")->click();
  EXPECT_FALSE(isOpen("Progressioni"));
}

}  // namespace
}  // namespace kp::test
