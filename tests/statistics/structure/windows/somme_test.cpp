/*
 * Checks the window that groups the sums of sets into intervals of equal width. Choosing a set
 * size walks the archive and puts the default width for that size in the box; Compute regroups the
 * sums of the last walk by the typed width without reading the archive again. The tests follow
 * both paths, then the refusal of widths out of range, the Enter key and the three sorts.
 */
#include "statistics/structure/windows/somme.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

class SumsWindow : public StructureWindows {
 protected:
  // Sets the archive before opening, because the window walks it as it opens.
  somme* openOn(const std::vector<Drawing>& drawings) {
    useArchive(drawings);
    return open<somme>("somme");
  }
  // Types a width and presses "Compute".
  static void compute(somme& w, const char* width) {
    w.Inter->setText(width);
    in<QPushButton>(&w, "Command5")->click();
  }
};

TEST_F(SumsWindow, CaptionsControlsAndGrid) {
  somme* w = openOn(sampleDrawings(3));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Sums");
  const std::pair<const char*, const char*> buttons[] = {
      {"Command1", "Sort by Sum"}, {"Command2", "Sort by Skips"}, {"Command3", "Sort by Hits"},
      {"Command4", "Close"},       {"Command5", "Compute"}};
  for (auto [name, text] : buttons) EXPECT_EQ(in<QPushButton>(w, name)->text(), text) << name;
  auto* frame = in<QGroupBox>(w, "Frame1");
  EXPECT_EQ(frame->title(), "Parameters");
  EXPECT_EQ(textColour(frame), vbColor(0x000000C0));
  for (const char* name : {"Label10", "Label12", "Gruppo", "Inter", "Command5"})
    EXPECT_EQ(in<QWidget>(w, name)->parentWidget(), frame) << name;
  EXPECT_EQ(in<QLabel>(w, "Label10")->text(), "Set:");
  EXPECT_EQ(in<QLabel>(w, "Label12")->text(), "Interval (1 - 237):");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label12")), vbColor(0x000000C0));
  EXPECT_EQ(w->Inter->text(), "20");
  EXPECT_EQ(w->Inter->maxLength(), 3);
  EXPECT_TRUE(w->Inter->alignment() & Qt::AlignRight);
  EXPECT_EQ(w->Inter->palette().color(QPalette::Text), vbColor(0x00C00000));

  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(headerOf(g), (std::vector<QString>{"Sums", "Skips", "Hits"}));
  EXPECT_EQ(g.ColWidth(0), 1500);
  EXPECT_EQ(g.ColWidth(1), 1000);
  // Sums of six run from 21 to 237, which is 217 values. A width of 20 fits ten whole times, up to
  // 220; the rest, 221 to 237, gets no row.
  ASSERT_EQ(g.Rows() - 1, 10);
  EXPECT_EQ(g.TextMatrix(1, 0), "21 - 40");
  EXPECT_EQ(g.TextMatrix(10, 0), "201 - 220");
}

TEST_F(SumsWindow, EachSizeShowsItsDefaultWidthInTheBox) {
  struct Case {
    int k;
    const char* width;
    int rows;
    const char* first;
    const char* last;
  };
  // Rows start at 21 for all sizes and end at the last whole interval below the highest sum. For
  // two numbers that sum is 42 + 41 = 83, so 63 values give 12 rows of 5 and the last is 76 - 80.
  // For five it is 200, and 180 values make exactly 12 rows of 15.
  const Case cases[] = {{2, "5", 12, "21 - 25", "76 - 80"},    {3, "5", 20, "21 - 25", "116 - 120"},
                        {4, "10", 14, "21 - 30", "151 - 160"}, {5, "15", 12, "21 - 35", "186 - 200"},
                        {6, "20", 10, "21 - 40", "201 - 220"}};
  somme* w = openOn(sampleDrawings(20));
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    // A width that is no size's default, so the value checked below must have been written by the
    // choice.
    w->Inter->setText("7");
    choose(*w, c.k);
    EXPECT_EQ(w->Inter->text(), c.width) << "set of " << c.k;
    const FlexGrid& g = *w->Griglia;
    ASSERT_EQ(g.Rows() - 1, c.rows) << "set of " << c.k;
    EXPECT_EQ(g.Row(), c.rows) << "set of " << c.k;  // the last row written is current
    EXPECT_EQ(g.TextMatrix(1, 0), c.first);
    EXPECT_EQ(g.TextMatrix(c.rows, 0), c.last);
  }
}

TEST_F(SumsWindow, ComputeRegroupsTheLastWalkWithTheTypedWidth) {
  struct Case {
    int k;
    const char* typed;
    const char* shown;  // the width the box shows back
    int rows;
    const char* first;
    const char* last;
  };
  // Halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4. A width of 2 cuts 217 values
  // into 108 rows and leaves out 237. One row remains while the width equals the number of values,
  // 217 for six and 63 for two; one more gives none, without a message. In the last case the blank
  // and the letter are ignored, and 63 / 7 = 9 rows.
  const Case cases[] = {
      {6, "1", "1", 217, "21 - 21", "237 - 237"},
      {6, "2.5", "2", 108, "21 - 22", "235 - 236"},
      {6, "3.5", "4", 54, "21 - 24", "233 - 236"},
      {6, "217", "217", 1, "21 - 237", "21 - 237"},
      {6, "218", "218", 0, "", ""},
      {6, "237", "237", 0, "", ""},
      {2, "63", "63", 1, "21 - 83", "21 - 83"},
      {2, "64", "64", 0, "", ""},
      {2, " 7x", "7", 9, "21 - 27", "77 - 83"},
  };
  somme* w = openOn(sampleDrawings(40));
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    // Each case starts from a new walk for its size, which also resets the box to the default.
    choose(*w, c.k);
    compute(*w, c.typed);
    EXPECT_TRUE(msgs.shown.empty()) << c.typed;
    EXPECT_EQ(w->Inter->text(), c.shown) << c.typed;
    const FlexGrid& g = *w->Griglia;
    ASSERT_EQ(g.Rows() - 1, c.rows) << c.typed;
    EXPECT_EQ(g.Row(), c.rows) << c.typed;  // the last row written, or the header when none
    EXPECT_EQ(bar.value(), 0) << c.typed;
    // With the header alone there are no labels to read.
    if (c.rows == 0) continue;
    EXPECT_EQ(g.TextMatrix(1, 0), c.first) << c.typed;
    EXPECT_EQ(g.TextMatrix(c.rows, 0), c.last) << c.typed;
  }
}

TEST_F(SumsWindow, ComputeDoesNotReadTheArchiveAgain) {
  somme* w = openOn(newestFirst({{1, 2, 3, 4, 5, 6}}));
  ASSERT_NE(w, nullptr);
  // With a width of 1 each row is a single sum: row 1 is 21, row 2 is 22.
  compute(*w, "1");
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "0");  // the sum 21
  EXPECT_EQ(w->Griglia->TextMatrix(2, 1), "Never");
  const int walks = bar.maxSets;
  // The new drawing adds up to 22, so row 2 would change from Never if Compute read the archive.
  database().exec(
      "INSERT INTO Zudoruzaredeve (Data, s1, s2, s3, s4, s5, s6) "
      "VALUES ('2002-03-13', 1, 2, 3, 4, 5, 7)");
  compute(*w, "1");
  EXPECT_EQ(w->Griglia->TextMatrix(2, 1), "Never");
  EXPECT_EQ(bar.maxSets, walks);
  choose(*w, 6);  // a choice walks again
  // The choice has put 20 back in the box, so the width of 1 is needed again. Now 22 is the newest
  // sum and 21 lies one drawing back.
  compute(*w, "1");
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "1");
  EXPECT_EQ(w->Griglia->TextMatrix(2, 1), "0");
}

TEST_F(SumsWindow, AWrongIntervalIsRefusedAndChangesNothing) {
  somme* w = openOn(sampleDrawings(40));
  ASSERT_NE(w, nullptr);
  choose(*w, 4);
  const Cells before = cellsOf(*w->Griglia);
  // 0.9 is refused although it would round to 1, so the limits apply to the number as typed. 238
  // is just past the upper limit, which stays at 237 for a set of four too.
  for (const char* typed : {"0.9", "238", "0", "", "abc", "-5", "999"}) {
    msgs.shown.clear();
    compute(*w, typed);
    ASSERT_EQ(msgs.shown.size(), 1u) << typed;
    EXPECT_EQ(msgs.shown[0].text, "The entered interval is wrong");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(focusName(), "Inter") << typed;
    // A refusal leaves the rows as they were, and the line below shows that the typed text stays
    // for the user to correct.
    EXPECT_EQ(cellsOf(*w->Griglia), before) << typed;
    EXPECT_EQ(w->Inter->text(), QString(typed).left(3)) << typed;
  }
}

TEST_F(SumsWindow, EnterInTheBoxComputesAndItsFocusSelectsTheWidth) {
  somme* w = openOn(sampleDrawings(10));
  ASSERT_NE(w, nullptr);
  // The focus starts in the combo, so that moving to the box is a real change of focus and
  // triggers the selection.
  w->Gruppo->setFocus(Qt::OtherFocusReason);
  w->Inter->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->Inter->selectedText(), "20");
  w->Inter->setText("40");
  pressEnter(w->Inter);
  // 217 values hold five whole intervals of 40.
  EXPECT_EQ(w->Griglia->Rows() - 1, 5);  // 21 - 60 .. 181 - 220
  EXPECT_EQ(w->Griglia->TextMatrix(1, 0), "21 - 60");
  EXPECT_TRUE(msgs.shown.empty());
  w->Inter->setText("0");
  pressEnter(w->Inter);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The entered interval is wrong");
}

TEST_F(SumsWindow, SortsOrderSumsAsTextAndSkipsAndHitsLargestFirst) {
  somme* w = openOn(sampleDrawings(200, 3));
  ASSERT_NE(w, nullptr);
  const FlexGrid& g = *w->Griglia;
  in<QPushButton>(w, "Command3")->click();
  const auto hits = columnOf(g, 2);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i - 1].toInt(), hits[i].toInt()) << i;
  in<QPushButton>(w, "Command2")->click();
  // "Never" is text: it sorts above every number when the largest come first.
  EXPECT_EQ(g.TextMatrix(1, 1), "Never");
  EXPECT_EQ(g.TextMatrix(1, 0), "21 - 40");
  std::vector<int> skips;
  // Turns true at the first number; a text after that would mean the two kinds are mixed.
  bool numbersBegun = false;
  for (const QString& s : columnOf(g, 1)) {
    bool number = false;
    const int v = s.toInt(&number);
    if (!number) {
      EXPECT_FALSE(numbersBegun) << "a text among the numbers";
      continue;
    }
    numbersBegun = true;
    skips.push_back(v);
  }
  for (size_t i = 1; i < skips.size(); ++i) EXPECT_GE(skips[i - 1], skips[i]) << i;
  // Sums sort as text from the smallest, so 101 - 120 comes before 21 - 40 because 1 precedes 2.
  in<QPushButton>(w, "Command1")->click();
  EXPECT_EQ(columnOf(g, 0),
            (std::vector<QString>{"101 - 120", "121 - 140", "141 - 160", "161 - 180", "181 - 200",
                                  "201 - 220", "21 - 40", "41 - 60", "61 - 80", "81 - 100"}));
}

}  // namespace
}  // namespace kp::test
