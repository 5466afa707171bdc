/*
 * Checks the window that shows the latest drawings as rows and the numbers 1 to 42 as columns,
 * with "#" where a number was drawn and otherwise the count of drawings since it last was. The
 * tests open it through the host of SkipsWindows, put a span in the box `last`, press Command1 or
 * Enter, and read Griglia2. A span of n asks for n + 1 rows, oldest at the top, limited by the
 * size of the archive. Message boxes and progress go to the recorders of the base class, so
 * refusals can be checked without a dialog.
 */
#include "statistics/skips/windows/sequenza.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/inputs.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

class Sequenza_ : public SkipsWindows {
 protected:
  // The base replaces its fixture archive at each call, so a test should open one window and work
  // with that.
  Sequenza* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<Sequenza>(drawings, "Sequenza", [](Drawings& d) { return new Sequenza(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Column 0 tells how many drawings back a row lies: the newest drawing, in the last row, is
  // labelled 0.
  static std::vector<QString> labels(const Sequenza& w) {
    std::vector<QString> out;
    for (int r = 1; r < w.Griglia2->Rows(); ++r) out.push_back(w.Griglia2->TextMatrix(r, 0));
    return out;
  }
  // Includes both ends, so countdown(2) is "2", "1", "0" and countdown(50) has 51 entries.
  static std::vector<QString> countdown(int from) {
    std::vector<QString> out;
    for (int d = from; d >= 0; --d) out.push_back(QString::number(d));
    return out;
  }
  void compute(Sequenza* w, const QString& span) {
    w->last->setText(span);
    in<QPushButton>(w, "Command1")->click();
  }
};

TEST_F(Sequenza_, WindowFrameGridAndSpanBox) {
  // More drawings than the default span of 50, so the table is cut by the span and not by the
  // archive.
  Sequenza* w = openOn(sampleDrawings(80));
  EXPECT_EQ(w->objectName(), "Sequenza");
  EXPECT_EQ(w->windowTitle(), "Analytical tables");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Sequence of skips");
  EXPECT_EQ(in<QLabel>(w, "Label1")->text(), "Drawings span: Last");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Compute");
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Close");
  EXPECT_EQ(w->last->text(), "50");
  EXPECT_TRUE(w->last->alignment() & Qt::AlignRight);
  const FlexGrid& g = *w->Griglia2;
  EXPECT_EQ(g.Cols(), 43);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.ColWidth(0), 550);
  for (int c = 1; c <= 42; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), QString::number(c));
    EXPECT_EQ(g.ColWidth(c), 300);
  }
  expectAllInside(w);
  expectAllInside(in<QGroupBox>(w, "Frame1"));
}

TEST_F(Sequenza_, ShowsTheNewestSpanPlusOneDrawingsWithTheDrawnNumbersMarked) {
  const auto archive = sampleDrawings(80);
  Sequenza* w = openOn(archive);
  ASSERT_EQ(labels(*w), countdown(50));
  const FlexGrid& g = *w->Griglia2;
  // The last row is the newest drawing: its six numbers are "#" on the highlight colour.
  for (int n = 1; n <= 42; ++n) {
    // Comparing with `drawn` in both directions also fails when a number that was not drawn is
    // marked.
    const bool drawn = std::find(archive.back().numbers.begin(), archive.back().numbers.end(), n) !=
                       archive.back().numbers.end();
    EXPECT_EQ(g.TextMatrix(51, n) == "#", drawn) << n;
    EXPECT_EQ(g.CellBackColor(51, n) == kHighlight, drawn) << n;
  }
  // From row to row a number not drawn grows by one, counting from 0 after a "#".
  for (int r = 2; r <= 51; ++r)
    for (int c = 1; c <= 42; ++c) {
      // Row 1 is left out of this loop because it has no row above to count from.
      if (g.TextMatrix(r, c) == "#") continue;
      const QString before = g.TextMatrix(r - 1, c);
      // A number drawn in row 5 and not again reads "#", 1, 2 in rows 5, 6 and 7.
      ASSERT_EQ(g.TextMatrix(r, c).toInt(), before == "#" ? 1 : before.toInt() + 1) << r << " " << c;
    }
  // The bar covers the whole archive although 51 rows are shown: the counts in the first row
  // depend on drawings older than it.
  EXPECT_EQ(bar.max(), 80);
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(Sequenza_, TheSpanBoxIsCheckedAndRounded) {
  struct Case {
    const char* text;
    int rows;  // -1: refused
  };
  // Halves go to the even neighbour: "2.5" becomes 2 and gives 3 rows, "3.5" becomes 4 and gives
  // 5. Leading blanks and trailing letters are tolerated. "3000" is accepted but the archive holds
  // 200 drawings, so 200 rows appear.
  const Case cases[] = {{"3000", 200}, {"3001", -1}, {"0", -1},   {"abc", -1}, {"-4", -1},
                        {"2.5", 3},    {"3.5", 5},   {"1", 2},    {"7xyz", 8}, {" 4", 5}};
  Sequenza* w = openOn(sampleDrawings(200));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Brings the table back to 51 rows, so a refused text that still changed it would be noticed.
    compute(w, "50");
    msgs.shown.clear();
    // Focus is moved away from the box, so finding it on `last` after a refusal proves that the
    // window moved it there.
    in<QPushButton>(w, "Command1")->setFocus();
    compute(w, c.text);
    if (c.rows < 0) {
      ASSERT_EQ(msgs.shown.size(), 1u);
      EXPECT_EQ(msgs.shown[0].text, "Enter a correct number of drawings");
      EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(focusName(), "last");
      EXPECT_EQ(w->Griglia2->Rows(), 1 + 51);  // the table stays as it was
    } else {
      EXPECT_TRUE(msgs.shown.empty());
      EXPECT_EQ(w->Griglia2->Rows(), 1 + c.rows);
    }
  }
}

TEST_F(Sequenza_, ASpanCoveringTheArchiveShowsEveryDrawing) {
  const std::vector<Drawing> archive = {{QDate(2002, 1, 1), {1, 2, 3, 4, 5, 6}},
                                        {QDate(2002, 1, 4), {1, 8, 9, 10, 11, 12}},
                                        {QDate(2002, 1, 8), {3, 13, 14, 15, 16, 17}}};
  Sequenza* w = openOn(archive);
  // The default span of 50 exceeds the three drawings, so the labels start at 2 rather than 50.
  EXPECT_EQ(labels(*w), countdown(2));
  const FlexGrid& g = *w->Griglia2;
  EXPECT_EQ(g.TextMatrix(1, 1), "#");
  EXPECT_EQ(g.TextMatrix(1, 7), "1");   // not drawn in the first drawing: 1
  EXPECT_EQ(g.TextMatrix(2, 2), "1");   // drawn in the first, not the second
  EXPECT_EQ(g.TextMatrix(3, 1), "1");
  EXPECT_EQ(g.TextMatrix(3, 2), "2");
  EXPECT_EQ(g.TextMatrix(3, 42), "3");  // never drawn: counted from the start of the archive
}

TEST_F(Sequenza_, EnterInTheSpanBoxComputesAndTheBoxSelectsItsFirstFourCharacters) {
  Sequenza* w = openOn(sampleDrawings(100));
  // The box must gain focus anew for its selection to happen, so focus first rests on another
  // control.
  in<QPushButton>(w, "Command2")->setFocus();
  w->last->setText("12345");
  w->last->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->last->selectedText(), "1234");
  w->last->setText("9");
  pressEnter(w->last);
  EXPECT_EQ(w->Griglia2->Rows(), 1 + 10);
  w->last->setText("9000");
  pressEnter(w->last);
  // Exactly one message: the accepted span of 9 raised none.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Enter a correct number of drawings");
}

TEST_F(Sequenza_, AnEmptyArchiveShowsNoRow) {
  Sequenza* w = openOn({});
  EXPECT_EQ(w->Griglia2->Rows(), 1);
  EXPECT_EQ(bar.maxSets, 0);
  // The span still in the box is valid, so computing on an empty archive is not treated as an
  // input error.
  in<QPushButton>(w, "Command1")->click();
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
}  // namespace kp::test
