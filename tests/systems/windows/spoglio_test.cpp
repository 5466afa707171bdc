/*
 * Drives the Spoglio window as a user would: a test puts a system in the shared state, opens the
 * window, fills its six boxes, clicks Command1 and reads back the grid and the five totals.
 * Expected values are either worked by hand or taken from the engine's checkWins run on the same
 * state, which holds window and engine to one result. The system must be in place before the
 * click, because the check reads whatever is current then. Messages and progress land in msgs and
 * bar, where the tests inspect them.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "systems/spoglio.h"
#include "systems/windows/spoglio.h"
#include "views_support.h"

namespace kp::test {
namespace {

class SpoglioTest : public SystemViews {
 protected:
  // The result can be null when the window does not open, so tests assert on it before touching
  // its members.
  Spoglio* openWindow() { return open<Spoglio>(windows::Spoglio); }
  // setText replaces the whole content, so an empty string clears a box and one open window can
  // run several cases in turn.
  static void type(Spoglio& w, const std::array<QString, 6>& numbers) {
    for (int i = 0; i < 6; ++i) w.estr[i]->setText(numbers[i]);
  }
  static void compute(Spoglio& w) { w.Command1->click(); }
  // The order, singles up to 5-folds, must match the totals arrays written in the cases below.
  static std::array<QString, 5> totals(const Spoglio& w) {
    return {w.TEstratti->text(), w.TAmbi->text(), w.TTerni->text(), w.TQuaterne->text(),
            w.TCinquine->text()};
  }
  // The grid the engine's check gives for these numbers.
  std::vector<std::vector<QString>> expected(const std::array<int16_t, 6>& drawn,
                                             WinsResult* keep = nullptr) const {
    // A progress object of its own keeps this reference run from disturbing bar, whose values the
    // tests check after the window's run.
    MemoryProgress engineBar;
    WinsResult r = checkWins(drawn, state->current(), engineBar);
    std::vector<std::vector<QString>> rows{{"Num.", "Column", "Wins"}};
    for (size_t f = 0; f < r.rows(); ++f) {
      const WinsRow row = winsRow(r, f);
      rows.push_back({QString::fromStdString(row.Num), QString::fromStdString(row.Column),
                      QString::fromStdString(row.Wins)});
    }
    // The move comes last because the loop above still reads r; afterwards the caller holds the
    // totals as well as the rows.
    if (keep) *keep = std::move(r);
    return rows;
  }
};

TEST_F(SpoglioTest, ShowsItsControls) {
  // Seven numbers in sixes make 7 columns, so the heading-only grid expected below shows that
  // opening does not run the check by itself.
  conditioned({1, 2, 3, 4, 5, 6, 7}, 6, 0);
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Spoglio");
  EXPECT_EQ(w->windowTitle(), "Check for Wins");
  const std::pair<const char*, const char*> texts[] = {
      {"Command3", "Last drawing"}, {"Command1", "Compute"}, {"Command2", "Close"}};
  for (const auto& [name, text] : texts) EXPECT_EQ(in<QPushButton>(w, name)->text(), text);
  const char* const labels[] = {"1°", "2°", "3°", "4°", "5°", "6°",
                                "Singles:", "Doubles:", "Trebles:", "4-folds:", "5-folds"};
  // Label names count from 1 and the array from 0, hence i + 1. The degree sign is not ASCII, so
  // the texts are decoded as UTF-8.
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(in<QLabel>(w, ("Label" + std::to_string(i + 1)).c_str())->text(),
              QString::fromUtf8(labels[i]));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w->estr[i]->maxLength(), 2);
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(gridTexts(g), (std::vector<std::vector<QString>>{{"Num.", "Column", "Wins"}}));
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(g.ColWidth(0), 550);
  EXPECT_EQ(g.ColWidth(1), 1850);
  EXPECT_EQ(g.ColWidth(2), 2800);
  for (const char* name : {"FrameDrawn", "FrameWins", "Command1", "Command2", "TCinquine"})
    EXPECT_TRUE(w->rect().contains(in(w, name)->geometry())) << name;
  EXPECT_TRUE(msgs.shown.empty());  // nothing is computed on opening
}

TEST_F(SpoglioTest, EachFinalColumnShowsWhatItWinsAndTheTotalsAddUp) {
  struct Case {
    const char* name;
    std::vector<HandColumn> columns;
    std::array<QString, 6> drawn;
    std::vector<QString> wins;  // the "Wins" cells top to bottom
    std::array<QString, 5> totals;
  };
  // A column matching m drawn numbers wins every smaller combination of them too. {1, 2, 3, 4, 40,
  // 41} against 1 to 6 matches 4, giving 1 4-fold, 4 trebles, 6 doubles and 4 singles. The singles
  // total of "sixes" is 1 + 6 + 4 + 1 = 12. The column marked false also matches all six but adds
  // nothing.
  const Case cases[] = {
      {"sixes",
       {{{3, 7, 12, 25, 33, 40}}, {{1, 2, 3, 4, 5, 6}}, {{1, 2, 3, 4, 40, 41}},
        {{1, 2, 3, 4, 5, 6}, false}, {{6, 8, 9, 10, 11, 13}}, {{20, 21, 22, 23, 24, 26}}},
       {"1", "2", "3", "4", "5", "6"},
       {"1 S.", "6 5F.+15 4F.+20 T.+15 D.+6 S.", "1 4F.+4 T.+6 D.+4 S.", "1 S.", ""},
       {"12", "21", "24", "16", "6"}},
      {"pairs",
       {{{1, 2}}, {{2, 9}}, {{9, 10}}},
       {"2", "1", "30", "31", "32", "33"},
       {"1 D.+2 S.", "1 S.", ""},
       {"3", "1", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    byHand(SystemKind::ReducedN1, {1, 2, 3}, c.columns);
    Spoglio* w = openWindow();
    ASSERT_NE(w, nullptr);
    type(*w, c.drawn);
    compute(*w);
    EXPECT_TRUE(msgs.shown.empty());
    const FlexGrid& g = *w->Griglia;
    ASSERT_EQ(g.Rows(), 1 + static_cast<int>(c.wins.size()));
    // Row 0 holds the headings, so cell f sits in row f + 1. Numbering runs over the final columns
    // only: six columns with one dropped give rows 1 to 5, without a gap.
    for (size_t f = 0; f < c.wins.size(); ++f) {
      EXPECT_EQ(g.TextMatrix(static_cast<int>(f) + 1, 0), QString::number(f + 1));
      EXPECT_EQ(g.TextMatrix(static_cast<int>(f) + 1, 2), c.wins[f]) << f;
    }
    EXPECT_EQ(totals(*w), c.totals);
    close(windows::Spoglio);
  }
}

TEST_F(SpoglioTest, TheGridIsTheEnginesCheckAndComputeStartsAfreshEachTime) {
  conditioned({2, 5, 9, 14, 20, 27, 33, 41}, 5, 1);  // reduced: dropped records in the store
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  type(*w, {"27", "5", "41", "2", "14", "8"});
  WinsResult engine;
  const auto want = expected({27, 5, 41, 2, 14, 8}, &engine);
  // More than the heading row is needed, or the comparisons below would pass on an empty result.
  ASSERT_GT(want.size(), 1u);
  // The second round uses the same boxes and system; rows or totals carried over from the first
  // would double the figures and fail.
  for (int twice = 0; twice < 2; ++twice) {
    compute(*w);
    EXPECT_EQ(gridTexts(*w->Griglia), want);
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    EXPECT_EQ(totals(*w), (std::array<QString, 5>{q(engine.TEstratti), q(engine.TAmbi),
                                                  q(engine.TTerni), q(engine.TQuaterne),
                                                  q(engine.TCinquine)}));
  }
  // The bar's maximum is the number of result rows, that is want without its heading, and its
  // value is back at 0 once the check ends.
  EXPECT_EQ(bar.max(), static_cast<float>(want.size() - 1));
  EXPECT_EQ(bar.value(), 0);

  // The rows stay as computed when a file replaces the system meanwhile.
  saveAndReopen([&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 2, 0); });
  // Changing the reopened system's first record directly shows that the grid keeps its own texts
  // and does not read the store again.
  state->current().ArchivioColonne[1].Numeri[1] = 42;
  EXPECT_EQ(gridTexts(*w->Griglia), want);
}

TEST_F(SpoglioTest, LargeTotalsAreShownInFull) {
  // 20 numbers taken 6 at a time give 38,760 columns, more than a signed 16-bit counter can hold
  // (32,767).
  conditioned({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
              6, 0);  // 38,760 columns
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  type(*w, {"1", "2", "3", "4", "5", "6"});
  compute(*w);
  ASSERT_EQ(w->Griglia->Rows(), 1 + 38760);
  EXPECT_EQ(w->Griglia->TextMatrix(38760, 0), "38760");
  // Every text of the grid shows whole: the columns widen where the grid's font needs it.
  const QFontMetrics metrics(w->Griglia->font());
  // The widest text for each grid column: the highest row number, the last combination with its
  // two-digit numbers, and the win line of a column matching all six.
  const QString longest[3] = {"38760", "15.16.17.18.19.20", "6 5F.+15 4F.+20 T.+15 D.+6 S."};
  const int designed[3] = {550, 1850, 2800};
  for (int col = 0; col < 3; ++col) {
    EXPECT_GE(w->Griglia->ColWidth(col), designed[col]);
    // Column widths are in twips and font metrics in pixels, so the width is converted before
    // comparing. The strict less-than leaves at least a pixel spare.
    EXPECT_LT(metrics.horizontalAdvance(longest[col]), twipsToPixelsX(w->Griglia->ColWidth(col)))
        << col;
  }
  // Every column holds six of the twenty numbers: 38,760 x 6 x 6 / 20 singles in all.
  EXPECT_EQ(w->TEstratti->text(), "69768");
}

// Nothing typed is refused: a box reads as its leading digits (0 without any), a number no
// column holds matches nothing, and a number in two boxes counts twice.
TEST_F(SpoglioTest, WhateverIsTypedIsReadAndCheckedWithoutAMessage) {
  struct Case {
    std::array<QString, 6> drawn;
    std::vector<QString> wins;  // the "Wins" cells of the three columns
    std::array<QString, 5> totals;
  };
  // In the first case 20 is typed twice, so the first column counts 20, 20, 5, 24, 28 and 41 as
  // six matches and the third counts 20, 20, 24 and 28 as four. In the third case "7a" reads as 7
  // and gives the last column its only single. In the fourth, 43 and 0 match nothing.
  const Case cases[] = {
      {{"20", "20", "5", "24", "28", "41"},
       {"6 5F.+15 4F.+20 T.+15 D.+6 S.", "", "1 4F.+4 T.+6 D.+4 S."},
       {"10", "21", "24", "16", "6"}},
      {{"13", "27", "", "x", "42", "36"},
       {"1 S.", "1 4F.+4 T.+6 D.+4 S.", ""},
       {"5", "6", "4", "1", "0"}},
      {{"13", "27", "", "x", "42", "7a"},
       {"1 S.", "1 T.+3 D.+3 S.", "1 S."},
       {"5", "3", "1", "0", "0"}},
      {{"43", "0", "2", "20", "24", "28"},
       {"1 T.+3 D.+3 S.", "1 S.", "1 4F.+4 T.+6 D.+4 S."},
       {"8", "9", "5", "1", "0"}},
  };
  byHand(SystemKind::ReducedN1, {1, 2, 5, 7, 13, 20, 24, 27, 28, 30, 36, 41, 42},
         {{{5, 20, 24, 28, 41, 42}}, {{1, 2, 13, 27, 36, 42}}, {{2, 7, 20, 24, 28, 30}}});
  // One window serves all the cases, so each compute must also clear the rows and totals of the
  // one before.
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn[0].toStdString() + " " + c.drawn[5].toStdString());
    type(*w, c.drawn);
    compute(*w);
    EXPECT_TRUE(msgs.shown.empty());
    const FlexGrid& g = *w->Griglia;
    ASSERT_EQ(g.Rows(), 4);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(g.TextMatrix(f + 1, 2), c.wins[size_t(f)]) << f;
    EXPECT_EQ(totals(*w), c.totals);
    // The boxes keep the raw text: "7a" and "x" are not rewritten to the numbers they were read
    // as.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w->estr[i]->text(), c.drawn[size_t(i)]);
  }
}

TEST_F(SpoglioTest, LastDrawingTypesTheNewestDrawingInItsStoredOrder) {
  // Stored out of date order, numbers unsorted: the newest date wins, its numbers as stored.
  archive = std::make_unique<DrawsFixture>(std::vector<Drawing>{
      {QDate(2004, 3, 9), {40, 3, 17, 1, 29, 8}},
      {QDate(2004, 3, 2), {1, 2, 3, 4, 5, 6}},
  });
  // Registering the views with this archive comes before opening, so that the window is opened
  // with these drawings to draw on.
  registerSystemViews(registryFor(), *state, archive->drawings());
  // The seven numbers contain the whole newest drawing, so the check below has wins to show.
  conditioned({1, 3, 8, 17, 29, 40, 41}, 6, 0);
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  in<QPushButton>(w, "Command3")->click();
  const char* const want[] = {"40", "3", "17", "1", "29", "8"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w->estr[i]->text(), want[i]);
  compute(*w);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(gridTexts(*w->Griglia), expected({40, 3, 17, 1, 29, 8}));
}

TEST_F(SpoglioTest, LastDrawingOfAnEmptyArchiveSaysSoAndLeavesTheBoxesAsTheyWere) {
  archive = std::make_unique<DrawsFixture>(std::vector<Drawing>{});
  registerSystemViews(registryFor(), *state, archive->drawings());
  conditioned({1, 2, 3, 4, 5, 6, 7}, 6, 0);
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  // One filled box and five blank ones make it visible if the button overwrites or clears
  // anything.
  type(*w, {"9", "", "", "", "", ""});
  in<QPushButton>(w, "Command3")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The archive holds no drawing.");
  EXPECT_EQ(w->estr[0]->text(), "9");
  EXPECT_TRUE(w->estr[1]->isEnabled());
  EXPECT_FALSE(w->estr[1]->isReadOnly());
}

TEST_F(SpoglioTest, NoFinalColumnShowsZeroTotalsAndLeavesTheBarAlone) {
  // Both columns are marked as dropped, so records exist but none is final.
  byHand(SystemKind::ReducedN1, {1, 2, 3}, {{{1, 2, 3}, false}, {{1, 2, 4}, false}});
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  type(*w, {"1", "2", "3", "4", "5", "6"});
  // The counter is reset after opening, so only calls made by compute could raise it.
  bar.maxSets = 0;
  compute(*w);
  EXPECT_EQ(w->Griglia->Rows(), 1);
  EXPECT_EQ(totals(*w), (std::array<QString, 5>{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(bar.maxSets, 0);
}

TEST_F(SpoglioTest, EnterMovesAlongTheBoxesToComputeWithoutPressingIt) {
  conditioned({1, 2, 3, 4, 5, 6, 7}, 6, 0);
  Spoglio* w = openWindow();
  ASSERT_NE(w, nullptr);
  type(*w, {"12", "34", "5", "6", "7", "8"});
  // Focus is parked elsewhere first: setFocus on a widget that already has it sends no focus
  // event, and the selection would not be made.
  w->Command1->setFocus();
  w->estr[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->estr[0]->selectedText(), "12");
  // Enter in box i - 1 must lead to box i with its text selected; the sixth Enter leads to
  // Command1.
  for (int i = 1; i <= 6; ++i) {
    pressEnter(QApplication::focusWidget());
    if (i < 6) {
      ASSERT_EQ(QApplication::focusWidget(), w->estr[i]);
      EXPECT_EQ(w->estr[i]->selectedText(), w->estr[i]->text());
    } else {
      ASSERT_EQ(QApplication::focusWidget(), w->Command1);
    }
  }
  // A pressed Command1 would have added one row for each of the 7 columns.
  EXPECT_EQ(w->Griglia->Rows(), 1);
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
}  // namespace kp::test
