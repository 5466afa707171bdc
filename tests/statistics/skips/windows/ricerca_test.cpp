/*
 * Tests the search for the newest drawing that wins a bet of up to fifteen numbers. analyse()
 * fills the boxes, sets the kind of bet and presses Compute; output() collects the three result
 * labels so that they can be compared at once. A drawing wins when at least as many boxes match it
 * as the kind demands, and the skip is the number of newer drawings. The remaining tests cover
 * refusals, which must change nothing, the path of the focus and the reset.
 */
#include "statistics/skips/windows/ricerca.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/data/locale.h"
#include "platform/widgets/inputs.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

// Oldest first; the newest holds 3 and 17, the one before 3, 17 and 22.
const std::vector<Drawing> kArchive = {
    {QDate(2002, 3, 2), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 3, 6), {22, 17, 3, 9, 31, 41}},
    {QDate(2002, 3, 9), {40, 3, 10, 17, 12, 30}},
};

class Ricerca_ : public SkipsWindows {
 protected:
  Ricerca* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<Ricerca>(drawings, "Ricerca", [](Drawings& d) { return new Ricerca(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Types `numbers` into the boxes from N(0), chooses the kind and computes.
  void analyse(Ricerca* w, const std::vector<QString>& numbers, const QString& kind) {
    // All fifteen boxes are written, so numbers left from a longer case before are cleared.
    for (int i = 0; i < 15; ++i) w->N[i]->setText(i < int(numbers.size()) ? numbers[size_t(i)] : "");
    w->Sorti->setEditText(kind);
    in<QPushButton>(w, "Command1")->click();
  }
  // The order is date, drawn numbers, skip; the expected vectors in the tests follow it.
  static std::vector<QString> output(const Ricerca& w) {
    return {w.DataLab->text(), w.Estratti->text(), w.RitardoLab->text()};
  }
};

TEST_F(Ricerca_, WindowFramesAndControls) {
  Ricerca* w = openOn(kArchive);
  EXPECT_EQ(w->objectName(), "Ricerca");
  EXPECT_EQ(w->windowTitle(), "Skips analysis");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Input");
  EXPECT_EQ(in<QGroupBox>(w, "Frame2")->title(), "Output");
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(w->N[i]->objectName(), QString("N%1").arg(i));
    EXPECT_EQ(w->N[i]->maxLength(), 2);
    EXPECT_TRUE(w->N[i]->alignment() & Qt::AlignRight);
  }
  ASSERT_EQ(w->Sorti->count(), 5);
  const char* kinds[] = {"Single", "Double", "Treble", "4-fold", "5-fold"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->Sorti->itemText(i), kinds[i]);
  EXPECT_EQ(w->Sorti->currentText(), "Single");
  const char* captions[][2] = {{"Label1", "Combination bet:"}, {"Label2", "Date"},
                               {"Label3", "Drawn numbers"}, {"Label4", "Skips"}};
  for (auto& [name, caption] : captions) {
    EXPECT_EQ(in<QLabel>(w, name)->text(), caption);
    EXPECT_EQ(in<QLabel>(w, name)->palette().color(QPalette::WindowText), vbColor(0x000000C0));
  }
  for (QLabel* l : {w->DataLab, w->Estratti, w->RitardoLab}) {
    EXPECT_TRUE(l->font().bold());
    EXPECT_EQ(l->font().pointSizeF(), 12);
    EXPECT_TRUE(l->text().isEmpty());
  }
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Compute");
  EXPECT_EQ(in<QPushButton>(w, "Command3")->text(), "Reset");
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Close");
  expectAllInside(w);
  expectAllInside(in<QGroupBox>(w, "Frame1"));
  expectAllInside(in<QGroupBox>(w, "Frame2"));
}

// The newest winning drawing counts, not the best one. For 3, 22, 17 as "Treble" the newest
// drawing matches only 3 and 17, so the one before it wins with skip 1.
TEST_F(Ricerca_, FindsTheNewestDrawingThatWinsTheBet) {
  struct Case {
    std::vector<QString> numbers;
    const char* kind;
    QDate date;  // invalid: never won
    const char* drawn;
    const char* skip;
  };
  // Several cases are picked so that a different reading gives another drawing. If the 3 after the
  // empty box were read, or 2.5 rounded up to 3, the newest drawing would win with skip 0 instead
  // of the oldest with 2. In the case of fifteen numbers the newest drawing matches just 40, while
  // the one before matches 41, 31 and 22, more than "Double" needs.
  const Case cases[] = {
      {{"3"}, "Single", QDate(2002, 3, 9), "40.3.10.17.12.30", "0"},
      {{"22"}, "Single", QDate(2002, 3, 6), "22.17.3.9.31.41", "1"},
      {{"3", "22", "17"}, "Treble", QDate(2002, 3, 6), "22.17.3.9.31.41", "1"},
      {{"1", "2", "", "3"}, "Single", QDate(2002, 3, 2), "1.2.3.4.5.6", "2"},  // 3 is not read
      {{"7", "7"}, "Double", {}, "Never drawn", "--"},
      {{"3", "3"}, "Double", QDate(2002, 3, 9), "40.3.10.17.12.30", "0"},  // 3 twice counts twice
      {{"2.5"}, "Single", QDate(2002, 3, 2), "1.2.3.4.5.6", "2"},           // rounds to 2
      {{"1", "2", "3", "4", "5"}, "5-fold", QDate(2002, 3, 2), "1.2.3.4.5.6", "2"},
      {{"1", "2", "3", "4", "7"}, "5-fold", {}, "Never drawn", "--"},
      {{"41", "40", "39", "38", "37", "36", "35", "34", "33", "32", "31", "20", "21", "23", "22"},
       "Double", QDate(2002, 3, 6), "22.17.3.9.31.41", "1"},  // all fifteen boxes
  };
  Ricerca* w = openOn(kArchive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers.front().toStdString() + " .. as " + c.kind);
    msgs.shown.clear();
    analyse(w, c.numbers, c.kind);
    EXPECT_TRUE(msgs.shown.empty());
    // A bet never won shows "----" as its date, beside "Never drawn" and "--".
    const QString date = c.date.isValid() ? shortDate(c.date) : "----";
    EXPECT_EQ(output(*w), (std::vector<QString>{date, c.drawn, c.skip}));
  }
}

TEST_F(Ricerca_, TheWalkGoesByDateWhateverTheOrderStored) {
  // The drawing of 6 March is stored last here. A walk by position would meet it first and give
  // skip 0; by date the one of 9 March comes before it, so the skip is 1.
  const std::vector<Drawing> stored = {kArchive[2], kArchive[0], kArchive[1]};
  Ricerca* w = openOn(stored);
  analyse(w, {"22"}, "Single");
  EXPECT_EQ(output(*w), (std::vector<QString>{shortDate(QDate(2002, 3, 6)), "22.17.3.9.31.41", "1"}));
}

TEST_F(Ricerca_, RefusalsWithTheirFocusLeaveInputsAndOutputsAlone) {
  struct Case {
    std::vector<QString> numbers;
    const char* kind;
    const char* message;
    const char* focus;
  };
  // Messages count the boxes from 1 and the object names from 0, so "#2" goes with N1. Reading
  // ends at the first empty box, which is why an empty box followed by 7 counts as too few numbers
  // even for "Single".
  const Case cases[] = {
      {{"5", "0"}, "Single", "The number #2 is wrong!", "N1"},
      {{"5", "43"}, "Single", "The number #2 is wrong!", "N1"},
      {{"5", "ab"}, "Single", "The number #2 is wrong!", "N1"},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "x"}, "Single",
       "The number #15 is wrong!", "N14"},
      {{"1", "2", "3", "4"}, "5-fold", "Too few numbers were entered for this kind of bet", "Sorti"},
      {{}, "Single", "Too few numbers were entered for this kind of bet", "Sorti"},
      {{"", "7"}, "Single", "Too few numbers were entered for this kind of bet", "Sorti"},
      {{"3"}, "Triple", "Choose a kind of bet from the list", "Sorti"},
  };
  Ricerca* w = openOn(kArchive);
  // Real results have to be on display first, so that a refusal which cleared or changed them
  // would be noticed.
  analyse(w, {"3"}, "Single");
  const auto shown = output(*w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    msgs.shown.clear();
    // Focus is placed on a button outside the expected fields, so the later check proves that the
    // refusal moved it.
    in<QPushButton>(w, "Command3")->setFocus();
    analyse(w, c.numbers, c.kind);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, c.message);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(focusName(), c.focus);
    EXPECT_EQ(output(*w), shown);
    // Wrong entries stay as typed, for the user to correct.
    for (int i = 0; i < int(c.numbers.size()); ++i) EXPECT_EQ(w->N[i]->text(), c.numbers[size_t(i)]);
  }
}

TEST_F(Ricerca_, EnterMovesAlongTheBoxesToTheListAndThenToCompute) {
  Ricerca* w = openOn(kArchive);
  // Each box is offered three characters, such as "109", and its maximum length of 2 keeps "10".
  for (int i = 0; i < 15; ++i) w->N[i]->setText(QString::number(10 + i) + "9");
  // The focus starts elsewhere so that N0 really gains it, with the reason a Tab key would give.
  in<QPushButton>(w, "Command2")->setFocus();
  w->N[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->N[0]->selectedText(), w->N[0]->text().left(2));
  for (int i = 1; i <= 16; ++i) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    pressEnter(QApplication::focusWidget());
    // Sixteen Enters are sent: 1 to 14 lead to N1 up to N14, the 15th to the list and the 16th to
    // Compute.
    const QString expected = i < 15 ? QString("N%1").arg(i) : i == 15 ? "Sorti" : "Command1";
    ASSERT_EQ(focusName(), expected);
    if (i < 15) {
      EXPECT_EQ(w->N[i]->selectedText(), w->N[i]->text().left(2));
    }
  }
  EXPECT_TRUE(msgs.shown.empty()) << "the Enter that reaches Compute does not press it";
  EXPECT_TRUE(w->DataLab->text().isEmpty());
}

TEST_F(Ricerca_, ResetClearsInputsAndOutputs) {
  Ricerca* w = openOn(kArchive);
  analyse(w, {"3", "17"}, "Double");
  ASSERT_EQ(w->RitardoLab->text(), "0");
  // The list accepts typed text, so the reset has to bring back both the text and the index of the
  // first entry.
  w->Sorti->setEditText("typed");
  in<QPushButton>(w, "Command3")->click();
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(w->N[i]->text().isEmpty());
  EXPECT_EQ(w->Sorti->currentText(), "Single");
  EXPECT_EQ(w->Sorti->currentIndex(), 0);
  EXPECT_EQ(output(*w), (std::vector<QString>{"", "", ""}));
}

// An empty archive gives the same result as a bet that no drawing wins, without a message.
TEST_F(Ricerca_, AnEmptyArchiveIsNeverDrawn) {
  Ricerca* w = openOn({});
  analyse(w, {"3"}, "Single");
  EXPECT_EQ(output(*w), (std::vector<QString>{"----", "Never drawn", "--"}));
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
}  // namespace kp::test
