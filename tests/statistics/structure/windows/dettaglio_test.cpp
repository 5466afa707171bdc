/*
 * Checks the window that lists the latest drawings, one per row, with the figures derived from
 * their numbers. Tests open it on an archive, which fills the grid with the default span of 50,
 * then type another span and press the compute button or Enter. An accepted span refills the grid
 * and drives the progress bar; a refused one shows a message and leaves the rows alone. The
 * message recorder and the bar belong to the fixture, so tests that count messages or calls clear
 * them or start from a known state.
 */
#include "statistics/structure/windows/dettaglio.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/data/locale.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "statistics/structure/drawing_details.h"
#include "statistics/recording_progress.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

// Adds the two steps these tests repeat. openOn installs the archive before opening, since the
// window fills its grid on opening; compute goes through the text box and the button, so the span
// is parsed and checked just as a typed one is.
class DetailsWindow : public StructureWindows {
 protected:
  Dettaglio* openOn(const std::vector<Drawing>& drawings) {
    useArchive(drawings);
    return open<Dettaglio>("Dettaglio");
  }
  static void compute(Dettaglio& w, const char* span) {
    w.last->setText(span);
    in<QPushButton>(&w, "Command2")->click();
  }
};

TEST_F(DetailsWindow, CaptionsControlsColumnsAndColours) {
  Dettaglio* w = openOn(sampleDrawings(4));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Dettaglio");
  EXPECT_EQ(w->windowTitle(), "Drawing details");
  // The flag is read from the surrounding frame, not from the window's own widget.
  EXPECT_TRUE(frameOf(w)->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w->palette().color(QPalette::Window), vbColor(0x8000000B));
  EXPECT_EQ(in<QLabel>(w, "Label1")->text(), "Drawings span: Last");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label1")), vbColor(0x000000C0));
  EXPECT_EQ(w->last->text(), "50");
  EXPECT_TRUE(w->last->alignment() & Qt::AlignRight);
  EXPECT_EQ(w->last->palette().color(QPalette::Text), vbColor(0x00C00000));
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Compute");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  expectInside(*w, {"Griglia", "Label1", "last", "Command2", "Command1"});

  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(headerOf(g), (std::vector<QString>{"Date", "1", "2", "3", "4", "5", "6", "Sum", "E/O",
                                               "Step 6", "Step 7", "Step 14", "Dist.", "Breaks",
                                               "Cons.", "2Cons.", "Par.", "Sim."}));
  const int widths[] = {1100, 350, 350, 350, 350, 350, 350, 750, 650,
                        1400, 1300, 1000, 650, 700, 650, 750, 650, 650};
  for (int c = 0; c < ColonneDettaglio; ++c) EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
  ASSERT_EQ(g.Rows(), 5);
  // The first entry only keeps the indexes in step with the columns. It is not compared: the date
  // column must stay white, and the loop over the colours starts at 1.
  const uint32_t colours[] = {0,          0x0080C0FF, 0x0080C0FF, 0x0080C0FF, 0x0080C0FF,
                              0x0080C0FF, 0x0080C0FF, 0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF,
                              0x00C0FFC0, 0x00FFC0FF, 0x00E0E0E0, 0x00C0E0FF, 0x0080C0FF,
                              0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF};
  for (int r = 1; r < g.Rows(); ++r) {
    EXPECT_EQ(g.CellBackColor(r, 0), QColor(Qt::white)) << r;  // the grid's own
    for (int c = 1; c < ColonneDettaglio; ++c)
      EXPECT_EQ(g.CellBackColor(r, c), vbColor(colours[c])) << r << " " << c;
  }
}

TEST_F(DetailsWindow, OpensOnTheNewestFiftyNewestFirst) {
  const auto drawings = sampleDrawings(70);
  Dettaglio* w = openOn(drawings);
  ASSERT_NE(w, nullptr);
  const FlexGrid& g = *w->Griglia;
  ASSERT_EQ(g.Rows() - 1, 50);
  for (int r = 1; r <= 50; ++r) {
    // The archive is stored oldest first and the grid runs the other way: row 1 is drawings[69]
    // and row 50 is drawings[20], leaving the oldest twenty out.
    const Drawing& d = drawings[size_t(70 - r)];
    EXPECT_EQ(g.TextMatrix(r, 0), shortDate(d.date)) << r;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.TextMatrix(r, 1 + i), QString::number(d.numbers[i]));
  }
  // The maximum stays at the span after a fill; only the value goes back to 0.
  EXPECT_EQ(bar.max(), 50);
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(DetailsWindow, ARowShowsTheDrawingsOwnProperties) {
  Dettaglio* w = openOn(newestFirst({{9, 8, 29, 14, 35, 36}, {1, 9, 17, 25, 33, 41}}));
  ASSERT_NE(w, nullptr);
  const Cells rows = cellsOf(*w->Griglia);
  ASSERT_EQ(rows.size(), 2u);
  // The date is skipped here, and the six numbers too in the second row. Even numbers come first
  // in E/O: 8, 14 and 36 against 9, 29 and 35 give 3-3. The step columns count numbers per block:
  // by sevens, 9, 8 and 14 fall in 8-14, 29 and 35 in 29-35, and 36 in 36-42, hence 0-3-0-0-2-1.
  EXPECT_EQ(std::vector<QString>(rows[0].begin() + 1, rows[0].end()),
            (std::vector<QString>{"9", "8", "29", "14", "35", "36", "131", "3-3", "0-2-1-0-1-2-0",
                                  "0-3-0-0-2-1", "3-0-3", "1", "5", "2", "1", "2", "2"}));
  EXPECT_EQ(std::vector<QString>(rows[1].begin() + 7, rows[1].end()),
            (std::vector<QString>{"126", "0-6", "1-1-1-0-1-1-1", "1-1-1-1-1-1", "2-2-2", "8", "0",
                                  "1", "0", "0", "0"}));
}

// Halves round to the even neighbour before the limits apply: 1.5 and 2.5 both give 2, 0.5 gives 0
// and is refused, and 32767.5 gives 32768, one past the 16-bit range.
TEST_F(DetailsWindow, TheTypedSpanIsRoundedOrRefused) {
  struct Case {
    const char* typed;
    int rows;  // -1: refused
  };
  // A span longer than the archive lists every drawing; only a 16-bit span is taken.
  const Case cases[] = {{"1", 1},        {"1.5", 2},      {"2.5", 2},       {"12ab", 12},
                        {" 7", 7},       {"500", 80},     {"3001", 80},     {"5000", 80},
                        {"32767", 80},   {"0", -1},       {"", -1},         {"abc", -1},
                        {"0.5", -1},     {"-3", -1},      {"32767.5", -1},  {"32768", -1},
                        {"40000", -1}};
  Dettaglio* w = openOn(sampleDrawings(80));
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    // Starts each case from a span of 20, so a refusal can be told from a refill: the rows and the
    // stored span must still be those of 20. Messages are cleared only after this step, leaving
    // just those of the typed text.
    compute(*w, "20");
    const Cells before = cellsOf(*w->Griglia);
    msgs.shown.clear();
    compute(*w, c.typed);
    // The box keeps the text as typed, even when only part of it was used, as with "12ab", or when
    // it was refused.
    EXPECT_EQ(w->last->text(), c.typed);
    if (c.rows >= 0) {
      EXPECT_TRUE(msgs.shown.empty()) << c.typed;
      EXPECT_EQ(w->Griglia->Rows() - 1, c.rows) << c.typed;
      continue;
    }
    ASSERT_EQ(msgs.shown.size(), 1u) << c.typed;
    EXPECT_EQ(msgs.shown[0].text, "Enter a correct number of drawings");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(focusName(), "last") << c.typed;
    EXPECT_EQ(cellsOf(*w->Griglia), before) << c.typed;
    EXPECT_EQ(w->UltimeEstrazioni, 20) << c.typed;
  }
}

TEST_F(DetailsWindow, SpansPastThreeThousandListThatMany) {
  Dettaglio* w = openOn(sampleDrawings(3100));
  ASSERT_NE(w, nullptr);
  // With 3100 drawings, 3001 is taken as it is, while the larger spans end at the archive's size.
  for (const auto& [typed, rows] : {std::pair{"3001", 3001}, {"5000", 3100}, {"32767", 3100}}) {
    compute(*w, typed);
    EXPECT_TRUE(msgs.shown.empty()) << typed;
    EXPECT_EQ(w->Griglia->Rows() - 1, rows) << typed;
  }
}

// Each fill steps the bar once a row while it adds the rows, the new row current each time,
// and returns it to 0; the last row stays current.
TEST_F(DetailsWindow, EachFillStepsTheBarARowAtATimeAndEndsOnTheLastRow) {
  Dettaglio* w = openOn(sampleDrawings(70));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Griglia->Row(), 50);
  EXPECT_EQ(bar.value(), 0);
  RecordingProgress rec;
  // Sampled along with the bar's value. It gives the current row only when that is the last one,
  // so a row added without being made current would log -1 and fail the comparison.
  rec.watch = [w] {
    const FlexGrid& g = *w->Griglia;
    return g.Row() == g.Rows() - 1 ? g.Row() : -1;
  };
  setProgress(&rec);
  struct Case {
    const char* typed;
    int span, rows;
  };
  for (const Case& c : {Case{"12", 12, 12}, Case{"100", 100, 70}, Case{"1", 1, 1}}) {
    rec.calls.clear();
    compute(*w, c.typed);
    // The maximum is the typed span, not the number of rows: for 100 over 70 drawings it is 100
    // and the value stops at 70. The first 0 is logged at row 0, so the old rows are already gone
    // by then.
    std::vector<std::string> expected = {"max " + std::to_string(c.span), "value 0 @ 0"};
    for (int t = 1; t <= c.rows; ++t)
      expected.push_back("value " + std::to_string(t) + " @ " + std::to_string(t));
    expected.push_back("value 0 @ " + std::to_string(c.rows));
    EXPECT_EQ(rec.log(), expected) << c.typed;
    EXPECT_EQ(w->Griglia->Row(), c.rows) << c.typed;
  }
  // The recorder is local to this test, so the fixture's bar must be put back before it goes out
  // of scope.
  setProgress(&bar);
}

TEST_F(DetailsWindow, EnterInTheBoxComputesAndItsFocusSelectsTheSpan) {
  Dettaglio* w = openOn(sampleDrawings(30));
  ASSERT_NE(w, nullptr);
  // Focus is moved away first, so that entering the box is a real focus change and triggers the
  // selection.
  in<QPushButton>(w, "Command2")->setFocus(Qt::OtherFocusReason);
  w->last->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->last->selectedText(), "50");
  w->last->setText("3");
  pressEnter(w->last);
  EXPECT_EQ(w->Griglia->Rows() - 1, 3);
  w->last->setText("x");
  pressEnter(w->last);
  // Exactly one message: the accepted 3 raised none, and the refused x leaves its three rows in
  // place.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Enter a correct number of drawings");
  EXPECT_EQ(w->Griglia->Rows() - 1, 3);
}

TEST_F(DetailsWindow, AnEmptyArchiveShowsTheHeaderAloneAndLeavesTheBar) {
  Dettaglio* w = openOn({});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Griglia->Rows(), 1);
  compute(*w, "10");
  EXPECT_EQ(w->Griglia->Rows(), 1);
  // The span 10 is valid, hence no message, but with nothing to list the bar's maximum is never
  // set.
  EXPECT_EQ(bar.maxSets, 0);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(DetailsWindow, CloseEndsTheWindow) {
  Dettaglio* w = openOn(sampleDrawings(3));
  ASSERT_NE(w, nullptr);
  in<QPushButton>(w, "Command1")->click();
  EXPECT_FALSE(isOpen("Dettaglio"));
}

}  // namespace
}  // namespace kp::test
