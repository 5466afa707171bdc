/*
 * Checks the table of skip frequencies, where a column stands for one of the 42 numbers and a row
 * for how many drawings passed without it before an appearance. Opening the window already
 * computes with a span of 50; compute() then enters other spans. The main gauge is total(): each
 * counted drawing adds six appearances, so the sum of the table tells how many drawings were read.
 */
#include "statistics/skips/windows/freqritardi.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/inputs.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

class Freqritardi_ : public SkipsWindows {
 protected:
  freqritardi* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<freqritardi>(drawings, "freqritardi",
                                [](Drawings& d) { return new freqritardi(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Row r holds class r - 1, so class 5 is in row 6. Row 0 and column 0 are captions and stay out
  // of the sum.
  static int total(const freqritardi& w) {
    int sum = 0;
    for (int r = 1; r < w.Griglia2->Rows(); ++r)
      for (int c = 1; c <= 42; ++c) sum += w.Griglia2->TextMatrix(r, c).toInt();
    return sum;
  }
  void compute(freqritardi* w, const QString& span) {
    w->last->setText(span);
    in<QPushButton>(w, "Command1")->click();
  }
};

TEST_F(Freqritardi_, WindowFrameAndTheThirtyTwoClasses) {
  freqritardi* w = openOn(sampleDrawings(120));
  EXPECT_EQ(w->objectName(), "freqritardi");
  EXPECT_EQ(w->windowTitle(), "Analytical tables");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Frequency of skips ");  // with its blank
  EXPECT_EQ(in<QLabel>(w, "Label1")->text(), "Drawings span: Last");
  EXPECT_EQ(w->last->text(), "50");
  const FlexGrid& g = *w->Griglia2;
  EXPECT_EQ(g.Cols(), 43);
  ASSERT_EQ(g.Rows(), 1 + 32);
  for (int c = 0; c < 31; ++c) EXPECT_EQ(g.TextMatrix(1 + c, 0), QString::number(c));
  EXPECT_EQ(g.TextMatrix(32, 0), "30+");
  for (int c = 1; c <= 42; ++c) EXPECT_EQ(g.ColWidth(c), 300);
  // Span 50: the newest 51 drawings, six appearances each.
  EXPECT_EQ(total(*w), 306);
  // The bar covers the whole archive of 120 drawings, not just the 51 that are counted.
  EXPECT_EQ(bar.max(), 120);
  EXPECT_EQ(bar.value(), 0);
  expectAllInside(w);
  expectAllInside(in<QGroupBox>(w, "Frame1"));
}

TEST_F(Freqritardi_, ClassesOfAWholeArchive) {
  // 42 comes out first in the 33rd drawing (class 32, under "30+"); 7 and 30 in every drawing;
  // 2 in the 1st, 7th .. 31st.
  std::vector<Drawing> archive;
  QDate date(2002, 1, 1);
  // The first number cycles: t = 1 gives 2, t = 6 gives 1 and t = 7 gives 2 again. So 2 has one
  // appearance in class 0 and five in class 5.
  for (int t = 1; t <= 33; ++t, date = date.addDays(3))
    archive.push_back({date, {int16_t(t == 33 ? 42 : 1 + t % 6), 7, 30, 31, 32, 33}});
  freqritardi* w = openOn(archive);
  // The span exceeds the 33 drawings, so all of them are counted.
  compute(w, "3000");
  const FlexGrid& g = *w->Griglia2;
  struct Case {
    int number, row;
    const char* count;
  };
  const Case cases[] = {
      {42, 32, "1"},  // "30+"
      {42, 31, "0"},  // "30"
      {7, 1, "33"},   // class 0, the first drawing included
      {30, 1, "33"},
      {2, 1, "1"},    // the first drawing
      {2, 6, "5"},    // class 5: five drawings without it each time
      {2, 7, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.TextMatrix(c.row, c.number), c.count) << c.number << " in row " << c.row;
  EXPECT_EQ(total(*w), 6 * 33);
}

TEST_F(Freqritardi_, TheSpanBoxIsCheckedAndRounded) {
  struct Case {
    const char* text;
    int appearances;  // -1: refused
  };
  // A span of n counts n + 1 drawings. Halves round to the even neighbour: 2.5 becomes 2 and
  // counts 3 drawings, 3.5 becomes 4 and counts 5. A span of 3000 is accepted and cut to the 100
  // drawings there are.
  const Case cases[] = {{"3000", 6 * 100}, {"3001", -1}, {"0", -1}, {"2.5", 6 * 3},
                        {"3.5", 6 * 5}};
  freqritardi* w = openOn(sampleDrawings(100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case starts from the table for 50, so a refusal can be seen to leave its 306
    // appearances in place.
    compute(w, "50");
    msgs.shown.clear();
    compute(w, c.text);
    if (c.appearances < 0) {
      ASSERT_EQ(msgs.shown.size(), 1u);
      EXPECT_EQ(msgs.shown[0].text, "Enter a correct number of drawings");
      EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(focusName(), "last");
      EXPECT_EQ(total(*w), 306);
    } else {
      EXPECT_TRUE(msgs.shown.empty());
      EXPECT_EQ(total(*w), c.appearances);
    }
  }
  w->last->setText("1");
  // Enter in the box computes without the button: a span of 1 counts 2 drawings, hence 12
  // appearances.
  pressEnter(w->last);
  EXPECT_EQ(total(*w), 12);
}

TEST_F(Freqritardi_, AnEmptyArchiveShowsTheClassesWithNoCount) {
  freqritardi* w = openOn({});
  EXPECT_EQ(w->Griglia2->Rows(), 1 + 32);
  EXPECT_EQ(total(*w), 0);
  EXPECT_EQ(bar.maxSets, 0);
}

}  // namespace
}  // namespace kp::test
