/*
 * Drives the conditioned systems window through its labels, combos and buttons and compares what
 * it shows with the systems::Condizioni behind it. The usual path is to open the window, mark
 * numbers in the prognostic, choose a tab, type or pick values and press Add, then to look at the
 * grid, the "On" box, the table and the messages caught in msgs. The order matters: number labels
 * are disabled until marked, and most value lists are built for the set size in force when their
 * tab is chosen. Grid row 0 is the header and the tables count from 1, so a condition has the same
 * index in both.
 */
#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "systems/sviluppo.h"
#include "systems/windows/condition_editing.h"
#include "systems_windows.h"

namespace kp::test {
namespace {

using T = TipoCondizione;
using systems::Vero;

// The colours tell the state of a label. In the prognostic light yellow is unmarked and salmon
// marked; in the number pickers grey is unpicked and orange picked; for the presences pale yellow
// is unpicked and pink picked.
const QColor kLightYellow = vbColor(0x0080FFFF);
const QColor kSalmon = vbColor(0x008080FF);
const QColor kGrey = vbColor(0x00E0E0E0);
const QColor kOrange = vbColor(0x0080C0FF);
const QColor kPaleYellow = vbColor(0x00C0FFFF);
const QColor kPink = vbColor(0x00C0C0FF);

// Adds nothing to the fixture but gives these tests a suite name of their own and ValueLists a
// base.
class Sistemi : public SystemsWindows {};

TEST_F(Sistemi, StateRightAfterOpening) {
  // Left over from an earlier opening: the load clears it.
  systems::Condizioni& c = state->conditions();
  // These values are set before the window opens. The reference is kept and read again at the end,
  // so the load must clear this same object and not put a new one in its place.
  c.CondSomme.active = Vero;
  c.CondSomme.count = 3;
  c.SceltaFissi[5] = 1;
  c.NumeroSceltaAnd = 4;
  sistemi* w = openSistemi();

  EXPECT_EQ(w->objectName(), "sistemi");
  EXPECT_EQ(w->windowTitle(), "Conditioned and Reduced Systems");
  EXPECT_EQ(in<QComboBox>(w, "FormSviluppo")->currentText(), "Set of six");
  EXPECT_EQ(in<QComboBox>(w, "TipoSviluppo")->currentText(), "Reduced N-1");
  EXPECT_EQ(in<QComboBox>(w, "Relazione")->currentText(), "All satisfied (AND)");
  for (const char* choice : {"FormSviluppo", "TipoSviluppo", "Relazione"})
    EXPECT_FALSE(in<QComboBox>(w, choice)->isEditable()) << choice;
  EXPECT_EQ(w->DimensioneSviluppo, 6);
  // The name carries its own quotation marks, because the messages about the set size insert it as
  // it stands.
  EXPECT_EQ(w->NomeSviluppo, "\"Set of six\"");
  EXPECT_EQ(in<TabStrip>(w, "TabCond")->SelectedItem(), 1);
  EXPECT_TRUE(in<QWidget>(w, "FrCond1")->isVisible());
  for (int t = 2; t <= 14; ++t)
    EXPECT_FALSE(in<QWidget>(w, QString("FrCond%1").arg(t))->isVisible()) << t;
  // The fixed numbers have no entry in kindNames(), so their box is checked apart from the loop.
  EXPECT_FALSE(in<QCheckBox>(w, "ChFissi")->isChecked());
  for (const KindNames& k : kindNames()) {
    EXPECT_FALSE(in<QCheckBox>(w, k.on)->isChecked()) << k.on;
    FlexGrid* g = in<FlexGrid>(w, k.grid);
    EXPECT_EQ(g->Rows(), 1) << k.grid;
  }
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(back(in<QLabel>(w, QString("Prev%1").arg(n))), kLightYellow) << n;
    // The prognostic starts with no number marked, so the three number pickers start disabled.
    for (const char* picker : {"LabFisso", "NAnd", "NOr"}) {
      QLabel* l = in<QLabel>(w, picker + QString::number(n));
      EXPECT_FALSE(l->isEnabled()) << picker << n;
      EXPECT_EQ(back(l), kGrey) << picker << n;
    }
  }
  // Presences run from 0 to 6 and do not depend on the prognostic, so these labels can be clicked
  // from the start.
  for (int p = 0; p <= 6; ++p)
    for (const char* picker : {"QAnd", "QOr"}) {
      EXPECT_TRUE(in<QLabel>(w, picker + QString::number(p))->isEnabled());
      EXPECT_EQ(back(in<QLabel>(w, picker + QString::number(p))), kPaleYellow) << picker << p;
    }
  for (const char* label : {"LabTotali", "LabCondizionate", "LabRidotte"})
    EXPECT_TRUE(in<QLabel>(w, label)->text().isEmpty()) << label;
  // Every value list is empty until its tab is chosen, but the distances.
  for (const char* combo : {"Lim1", "Lim2", "PD", "Itz", "FP60", "FP0", "FP140", "CbCons", "CbSim",
                            "CbPar", "CbNCons"}) {
    EXPECT_EQ(in<QComboBox>(w, combo)->count(), 0) << combo;
    EXPECT_TRUE(in<QComboBox>(w, combo)->isEditable()) << combo;
  }
  // Two numbers from 1 to 42 differ by 1 to 41 whatever the set size, so this list can be filled
  // on opening.
  EXPECT_EQ(in<QComboBox>(w, "Dst")->count(), 41);
  EXPECT_EQ(c.CondSomme.active, 0);
  EXPECT_EQ(c.CondSomme.count, 0);
  EXPECT_EQ(c.SceltaFissi[5], 0);
  EXPECT_EQ(c.NumeroSceltaAnd, 0);
}

TEST_F(Sistemi, EveryCaptionReadsAsDesignedInItsColour) {
  sistemi* w = openSistemi();
  // The lowest byte is red and the highest of the three is blue: 0x000000C0 is a dark red and
  // 0x00C00000 a dark blue.
  const QColor red = vbColor(0x000000C0), blue = vbColor(0x00C00000);
  struct Caption {
    QString name;
    QString text;
    QColor colour;
  };
  std::vector<Caption> captions = {
      {"FramePrognostic", "Prognostic", red},
      {"FrameDevelopment", "Development", red},
      {"FrameConditions", "Conditions", red},
      {"FrameSummary", "Columns summary", red},
      {"LabelDevelop", "Develop in:", red},
      {"LabelType", "Type:", red},
      {"LabelRelation", "Relation among conditions:", red},
      {"LabelTotal", "Total:", red},
      {"LabelConditioned", "Conditioned:", red},
      {"LabelReduced", "Reduced:", red},
      {"LabelLim1", "Interval: From", red},
      {"LabelLim2", "to", red},
      {"LabelPD", "Even - Odd:", red},
      {"LabelDst", "Distance:", red},
      {"LabelItz", "Breaks:", red},
      {"LabelCbCons", "Pairs of consecutive numbers:", red},
      {"LabelCbSim", "Simmetries:", red},
      {"LabelCbPar", "Parallelism:", red},
      {"LabelCbNCons", "Consecutive numbers:", red},
      {"FrameNumbersAnd", "Numbers", red},
      {"FramePresencesAnd", "Presences", red},
      {"FrameNumbersOr", "Numbers", red},
      {"FramePresencesOr", "Presences", red},
  };
  // The 42 numbers are cut into 7 blocks of 6, 6 blocks of 7 and 3 blocks of 14, which gives the
  // counts of the three loops below. The names are uneven: the blocks of 7 have no size in theirs,
  // so LabelFP0 is the first of them and LabelFP60 the first block of 6.
  const char* const blocks6[] = {"1-6", "7-12", "13-18", "19-24", "25-30", "31-36", "37-42"};
  const char* const blocks7[] = {"1-7", "8-14", "15-21", "22-28", "29-35", "36-42"};
  const char* const blocks14[] = {"1-14", "15-28", "29-42"};
  for (int i = 0; i < 7; ++i) captions.push_back({QString("LabelFP6%1").arg(i), blocks6[i], red});
  for (int i = 0; i < 6; ++i) captions.push_back({QString("LabelFP%1").arg(i), blocks7[i], red});
  for (int i = 0; i < 3; ++i) captions.push_back({QString("LabelFP14%1").arg(i), blocks14[i], red});
  // Starts at 2 because tab 1 holds the fixed numbers, which are picked on labels and have no list
  // of conditions.
  for (int t = 2; t <= 14; ++t)
    captions.push_back({QString("FrameActive%1").arg(t), "Active conditions", blue});
  for (int t = 1; t <= 12; ++t)
    captions.push_back({QString("LabInfo%1").arg(t),
                        "For further info about this kind of filtering refer to the online help "
                        "provided with Kestrindel Pro",
                        blue});
  for (const Caption& c : captions) {
    QWidget* control = in<QWidget>(w, c.name);
    // Stops at a missing control, since its text and colour are read next.
    ASSERT_NE(control, nullptr);
    // A control that is not a QLabel is taken for a QGroupBox without a check, so a name of any
    // other type added to the list would end in a null pointer.
    const QString text = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                        : qobject_cast<QGroupBox*>(control)->title();
    EXPECT_EQ(text, c.text) << c.name.toStdString();
    EXPECT_EQ(ChildForm::captionColour(control), c.colour) << c.name.toStdString();
  }
  EXPECT_EQ(in<QWidget>(w, "FrameActive2")->font().pointSizeF(), 8.25);
  EXPECT_EQ(in<QWidget>(w, "LabInfo1")->font().pointSizeF(), 9);

  const std::pair<const char*, const char*> buttons[] = {
      {"Command1", "Select All"}, {"Command2", "Deselect All"}, {"Command17", "Compute"},
      {"Command18", "Close"},     {"Command6", "Reset"},        {"Command30", "Reset"},
      {"Command31", "Reset"}};
  // Three buttons share the caption "Reset", so buttons have to be found by object name and not by
  // their text.
  for (const auto& [name, text] : buttons) EXPECT_EQ(in<QPushButton>(w, name)->text(), text);
  for (const KindNames& k : kindNames()) {
    EXPECT_EQ(in<QPushButton>(w, k.add)->text(), "Add") << k.add;
    EXPECT_EQ(in<QPushButton>(w, k.remove)->toolTip(), "Remove selected condition") << k.remove;
  }
  // Written out in full because it includes ChFissi, which is not among kindNames().
  for (const char* on : {"ChFissi", "ChSomme", "ChPD", "ChDis", "ChInt", "ChF6", "ChF7", "ChF14",
                         "ChCons", "ChSim", "ChPar", "ChNCons", "ChAnd", "ChOr"}) {
    auto* box = in<QCheckBox>(w, on);
    EXPECT_EQ(box->text(), "On") << on;
    EXPECT_TRUE(box->font().bold()) << on;
    EXPECT_EQ(ChildForm::captionColour(box), red) << on;
  }

  // Collects the items in list order, so the comparisons below catch a wrong order as well as a
  // wrong text.
  auto items = [&](const char* combo) {
    QStringList out;
    auto* box = in<QComboBox>(w, combo);
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  };
  EXPECT_EQ(items("FormSviluppo"), (QStringList{"Set of two", "Set of three", "Set of four",
                                                "Set of five", "Set of six"}));
  EXPECT_EQ(items("TipoSviluppo"), (QStringList{"Complete", "Reduced N-1", "Reduced N-2",
                                                "Reduced N-3", "Reduced N-4"}));
  EXPECT_EQ(items("Relazione"),
            (QStringList{"All satisfied (AND)", "At least one satisfied (OR)",
                         "Only one satisfied (XOR)", "None satisfied (NOT)"}));
}

TEST_F(Sistemi, GridsStartWithTheirHeadersAndWidths) {
  struct Case {
    const char* grid;
    std::vector<std::pair<const char*, int>> columns;
  };
  const Case cases[] = {
      {"GrS", {{"From", 700}, {"To", 700}}},
      {"GPD", {{"E", 380}, {"O", 380}}},
      {"GrD", {{"Distance", 1100}}},
      {"GrI", {{"Breaks", 1200}}},
      {"Gr1",
       {{"1-6", 550},
        {"7-12", 550},
        {"13-18", 550},
        {"19-24", 550},
        {"25-30", 550},
        {"31-36", 550},
        {"37-42", 550}}},
      {"Gr2",
       {{"1-7", 550},
        {"8-14", 550},
        {"15-21", 550},
        {"22-28", 550},
        {"29-35", 550},
        {"36-42", 550}}},
      {"Gr3", {{"1-14", 550}, {"15-28", 550}, {"29-42", 550}}},
      {"GrCons", {{"Cons.", 1200}}},
      {"GrSim", {{"Simmetries", 1200}}},
      {"GrPar", {{"Parallelism", 1200}}},
      {"GrNCons", {{"Cons.", 1200}}},
      {"GrAnd", {{"Numbers", 2650}, {"Presences", 1650}}},
      {"GrOr", {{"Numbers", 2650}, {"Presences", 1650}}},
  };
  sistemi* w = openSistemi();
  for (const Case& c : cases) {
    FlexGrid* g = in<FlexGrid>(w, c.grid);
    EXPECT_EQ(g->FixedRows(), 1) << c.grid;
    EXPECT_EQ(g->FixedCols(), 0) << c.grid;
    // The loop takes its bound from the grid but also indexes c.columns, so the two sizes must
    // agree before it runs.
    ASSERT_EQ(g->Cols(), int(c.columns.size())) << c.grid;
    for (int col = 0; col < g->Cols(); ++col) {
      EXPECT_EQ(g->TextMatrix(0, col), c.columns[size_t(col)].first) << c.grid << col;
      EXPECT_EQ(g->ColWidth(col), c.columns[size_t(col)].second) << c.grid << col;
    }
  }
  // The group grids need word wrap because their number lists contain line breaks; the grid of
  // sums has one short value in a cell.
  EXPECT_TRUE(in<FlexGrid>(w, "GrAnd")->wordWrap());
  EXPECT_FALSE(in<FlexGrid>(w, "GrS")->wordWrap());
}

TEST_F(Sistemi, TabsCaptionedInOrderShowTheirOwnFrame) {
  sistemi* w = openSistemi();
  auto* tabs = in<TabStrip>(w, "TabCond");
  const QStringList captions = {"Fixed",        "Sums",          "Even - Odd",
                                "Distance",     "Breaks",        "Formulas S.6",
                                "Formulas S.7", "Formulas S.14", "Consecutive Pairs",
                                "Simmetries",   "Parallelism",   "Consecutive Num.",
                                "AND Groups",   "OR Groups"};
  ASSERT_EQ(tabs->count(), 14);
  for (int t = 1; t <= 14; ++t) EXPECT_EQ(tabs->caption(t), captions[t - 1]);
  // Jumps forward, back to the first and on to the last tab, so a frame shown earlier has to be
  // hidden again.
  for (int t : {5, 13, 1, 14}) {
    // Tabs count from 1 and the kinds from 0, so tab 13, "AND Groups", is kind 12.
    chooseTab(w, static_cast<T>(t - 1));
    EXPECT_EQ(tabs->SelectedItem(), t);
    for (int f = 1; f <= 14; ++f)
      EXPECT_EQ(in<QWidget>(w, QString("FrCond%1").arg(f))->isVisible(), f == t) << t << " " << f;
  }
  // Every tab is in view, and the frames lie under the tabs, inside the strip.
  const QRect strip = tabs->rect();
  for (int t = 1; t <= 14; ++t) EXPECT_TRUE(strip.contains(tabs->tabRect(t))) << t;
  // panelRect() is in the strip's own coordinates while geometry() is in those of the frame's
  // parent. Moving the panel by the strip's position makes the two comparable.
  const QRect panel = tabs->panelRect().translated(tabs->pos());
  const QRect frame = in<QWidget>(w, "FrCond2")->geometry();
  EXPECT_GE(frame.top(), panel.top());
  EXPECT_TRUE(panel.contains(frame)) << frame.bottom() << " " << panel.bottom();
}

// One expected value list: for sets of k numbers, the combo holds count items from first to last
// and displays shown once its tab is chosen.
struct ListCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  T kind;
  int k;
  const char* combo;
  int count;
  const char* first;
  const char* last;
  const char* shown;
  // googletest calls this to print a parameter; without it a failure would show the raw bytes of
  // the struct.
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class ValueLists : public Sistemi, public ::testing::WithParamInterface<ListCase> {};

// Most lists follow from k. Even-odd pairs give k+1 items; breaks and consecutive pairs run from 0
// to k-1; consecutive numbers from 1 to k. Formula lists have "-" and then 0 to k, so 8 items for
// six. Simmetries and parallelism run from 0 to half of k rounded down, so 0 to 2 for five.
TEST_P(ValueLists, BuiltForTheSetSizeWhenTheTabIsChosen) {
  const ListCase& c = GetParam();
  sistemi* w = openSistemi();
  // The size has to be set before the tab is chosen, because choosing the tab builds the list.
  chooseSize(w, c.k);
  chooseTab(w, c.kind);
  auto* box = in<QComboBox>(w, c.combo);
  // Must hold before the items are read, as the last one is found by the expected count.
  ASSERT_EQ(box->count(), c.count);
  EXPECT_EQ(box->itemText(0), c.first);
  EXPECT_EQ(box->itemText(c.count - 1), c.last);
  EXPECT_EQ(box->currentText(), c.shown);
}

// The sums are those of k different numbers from 1 to 42. For two they go from 1+2=3 to 41+42=83,
// which makes 81 items; for three from 6 to 40+41+42=123, which makes 118. Lim1 starts on the
// smallest and Lim2 on the largest, so together they cover the whole range until one is changed.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ValueLists,
    ::testing::Values(
        ListCase{"SumsFromOfTwo", T::Sums, 2, "Lim1", 81, "3", "83", "3"},
        ListCase{"SumsToOfTwo", T::Sums, 2, "Lim2", 81, "3", "83", "83"},
        ListCase{"SumsOfThree", T::Sums, 3, "Lim2", 118, "6", "123", "123"},
        ListCase{"SumsOfFour", T::Sums, 4, "Lim1", 153, "10", "162", "10"},
        ListCase{"SumsOfFive", T::Sums, 5, "Lim2", 186, "15", "200", "200"},
        ListCase{"SumsOfSix", T::Sums, 6, "Lim1", 217, "21", "237", "21"},
        ListCase{"EvenOddOfSix", T::EvenOdd, 6, "PD", 7, "6-0", "0-6", "6-0"},
        ListCase{"EvenOddOfTwo", T::EvenOdd, 2, "PD", 3, "2-0", "0-2", "2-0"},
        ListCase{"DistanceWhateverTheSize", T::Distance, 3, "Dst", 41, "1", "41", "1"},
        ListCase{"BreaksOfSix", T::Breaks, 6, "Itz", 6, "0", "5", "0"},
        ListCase{"BreaksOfTwo", T::Breaks, 2, "Itz", 2, "0", "1", "0"},
        ListCase{"FormulaSixOfSix", T::FormulasS6, 6, "FP66", 8, "-", "6", "-"},
        ListCase{"FormulaSevenOfFour", T::FormulasS7, 4, "FP0", 6, "-", "4", "-"},
        ListCase{"FormulaFourteenOfThree", T::FormulasS14, 3, "FP142", 5, "-", "3", "-"},
        ListCase{"ConsecutivePairsOfFive", T::ConsecutivePairs, 5, "CbCons", 5, "0", "4", "0"},
        ListCase{"SimmetriesOfFive", T::Simmetries, 5, "CbSim", 3, "0", "2", "0"},
        ListCase{"ParallelismOfSix", T::Parallelism, 6, "CbPar", 4, "0", "3", "0"},
        ListCase{"ParallelismOfTwo", T::Parallelism, 2, "CbPar", 2, "0", "1", "0"},
        ListCase{"ConsecutiveNumOfFour", T::ConsecutiveNum, 4, "CbNCons", 4, "1", "4", "1"}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

TEST_F(Sistemi, ASetSizeChosenLaterRebuildsAListOnlyWhenItsTabIsChosenAgain) {
  sistemi* w = openSistemi();
  chooseTab(w, T::Sums);
  type(w, "Lim1", "100");
  // The new size reaches DimensioneSviluppo and NomeSviluppo at once, but the open tab keeps its
  // list from 21 to 237 and the typed 100. Changing the size therefore does not throw away what is
  // being typed.
  chooseSize(w, 4);
  EXPECT_EQ(w->DimensioneSviluppo, 4);
  EXPECT_EQ(w->NomeSviluppo, "\"Set of four\"");
  auto* lim1 = in<QComboBox>(w, "Lim1");
  EXPECT_EQ(lim1->itemText(0), "21");
  EXPECT_EQ(lim1->itemText(lim1->count() - 1), "237");
  EXPECT_EQ(lim1->currentText(), "100");
  chooseTab(w, T::Sums);  // the same tab again: its lists anew, its choice reset
  EXPECT_EQ(lim1->itemText(0), "10");
  EXPECT_EQ(lim1->itemText(lim1->count() - 1), "162");
  EXPECT_EQ(lim1->currentText(), "10");
  EXPECT_EQ(in<QComboBox>(w, "Lim2")->currentText(), "162");
}

TEST_F(Sistemi, OnBoxOfAKindWithoutConditionsIsRefused) {
  sistemi* w = openSistemi();
  for (const KindNames& k : kindNames()) {
    auto* box = in<QCheckBox>(w, k.on);
    // The click ticks the box and the window unticks it again. Exactly one message is expected, so
    // undoing the tick must not set off a second refusal.
    box->click();
    EXPECT_FALSE(box->isChecked()) << k.on;
    ASSERT_EQ(msgs.shown.size(), 1u) << k.on;
    EXPECT_EQ(msgs.shown[0].text,
              "To activate conditioning you must enter at least a valid condition");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
    msgs.shown.clear();
  }
  // The fixed numbers are refused with a text of their own.
  in<QCheckBox>(w, "ChFissi")->click();
  EXPECT_FALSE(in<QCheckBox>(w, "ChFissi")->isChecked());
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "To activate conditioning you must enter at least a fixed number"});
}

TEST_F(Sistemi, OnBoxUntickedKeepsItsConditionsAndTicksAgainWithoutANewOne) {
  sistemi* w = openSistemi();
  chooseTab(w, T::Breaks);
  press(w, "Command19");
  auto* on = in<QCheckBox>(w, "ChInt");
  EXPECT_TRUE(on->isChecked());
  // Unticking switches the kind off without touching its grid or table. With the condition still
  // there, the next click is accepted without a message.
  on->click();
  EXPECT_FALSE(on->isChecked());
  EXPECT_EQ(in<FlexGrid>(w, "GrI")->Rows(), 2);
  EXPECT_EQ(state->conditions().CondInterruzioni.count, 1);
  on->click();
  EXPECT_TRUE(on->isChecked());
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Sistemi, AddListsTheConditionInTheGridAndTheTableAndTicksOn) {
  struct Case {
    T kind;
    // Pairs of combo and text to type. Combos left out keep their default, which is "-" for the
    // formula blocks.
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<std::string> row;
    // The row as the table holds it. It may differ from the grid, which keeps the typed text:
    // "150.6" stays so in the grid and is stored as 151, and "-" is stored as -1.
    std::vector<int16_t> stored;
  };
  const Case cases[] = {
      {T::Sums, {{"Lim1", "100"}, {"Lim2", "150.6"}}, {"100", "150.6"}, {100, 151}},
      {T::EvenOdd, {{"PD", "4-2"}}, {"4", "2"}, {4, 2}},
      {T::Distance, {{"Dst", "7"}}, {"7"}, {7}},
      {T::Breaks, {{"Itz", "3"}}, {"3"}, {3}},
      {T::FormulasS6,
       {{"FP60", "2"}, {"FP63", "1"}},
       {"2", "-", "-", "1", "-", "-", "-"},
       {2, -1, -1, 1, -1, -1, -1}},
      {T::FormulasS7, {{"FP5", "3"}}, {"-", "-", "-", "-", "-", "3"}, {-1, -1, -1, -1, -1, 3}},
      {T::FormulasS14,
       {{"FP140", "2"}, {"FP141", "2"}, {"FP142", "2"}},
       {"2", "2", "2"},
       {2, 2, 2}},
      {T::ConsecutivePairs, {{"CbCons", "2"}}, {"2"}, {2}},
      {T::Simmetries, {{"CbSim", "1"}}, {"1"}, {1}},
      {T::Parallelism, {{"CbPar", "3"}}, {"3"}, {3}},
      {T::ConsecutiveNum, {{"CbNCons", "5"}}, {"5"}, {5}},
  };
  // One window serves all the cases. Each kind has its own grid and table, so the expected count
  // is 1 every time.
  sistemi* w = openSistemi();
  for (const Case& c : cases) {
    const KindNames& k = names(c.kind);
    // Must precede the typing: choosing a tab rebuilds its lists and resets their choices, which
    // would wipe the typed text.
    chooseTab(w, c.kind);
    for (const auto& [combo, text] : c.typed) type(w, combo, text);
    press(w, k.add);
    FlexGrid* g = in<FlexGrid>(w, k.grid);
    ASSERT_EQ(g->Rows(), 2) << k.tab;
    EXPECT_EQ(rowTexts(g, 1), c.row) << k.tab;
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->RowSel(), 1);
    EXPECT_TRUE(in<QCheckBox>(w, k.on)->isChecked()) << k.tab;
    const systems::Condizioni& t = state->conditions();
    EXPECT_EQ(systems::conditionCount(t, c.kind), 1) << k.tab;
    EXPECT_EQ(systems::activeFlag(t, c.kind), Vero) << k.tab;
    std::vector<std::string> stored;
    // conditionRowTexts() gives "-" for a stored -1, so the expected numbers are turned into the
    // same form.
    for (int16_t v : c.stored) stored.push_back(v == -1 ? "-" : std::to_string(v));
    EXPECT_EQ(systems::conditionRowTexts(t, c.kind, 1), stored) << k.tab;
  }
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
}

TEST_F(Sistemi, ThirtySumsAndTheThirtyFirstRefused) {
  sistemi* w = openSistemi();
  chooseTab(w, T::Sums);
  for (int i = 1; i <= 30; ++i) {
    // Types 21 to 50, so row 30 must hold 20+30=50 in both the grid and the table.
    type(w, "Lim1", QString::number(20 + i));
    press(w, "Command20");
  }
  EXPECT_TRUE(msgs.shown.empty());
  // The 31st Add is refused. The grid stays at 31 rows, which are the header and 30 conditions.
  press(w, "Command20");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "Max number of insertions for this kind of conditioning was reached");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  FlexGrid* g = in<FlexGrid>(w, "GrS");
  EXPECT_EQ(g->Rows(), 31);
  EXPECT_EQ(state->conditions().CondSomme.count, 30);
  EXPECT_EQ(g->TextMatrix(30, 0), "50");
  EXPECT_EQ(state->conditions().CondSomme.rows[30][0], 50);
}

TEST_F(Sistemi, EveryKindStopsAtItsMostConditions) {
  // The most conditions each kind takes. Sums are left out because their limit of 30 has its own
  // test above.
  const std::pair<T, int> limits[] = {
      {T::EvenOdd, 6},     {T::Distance, 30},      {T::Breaks, 5},           {T::FormulasS6, 30},
      {T::FormulasS7, 30}, {T::FormulasS14, 30},   {T::ConsecutivePairs, 5}, {T::Simmetries, 4},
      {T::Parallelism, 4}, {T::ConsecutiveNum, 6}, {T::AndGroups, 20},       {T::OrGroups, 20},
  };
  sistemi* w = openSistemi();
  // A group needs at least one presence but no numbers, so one pick on each tab is enough. The
  // picks outlast both the tab changes and each Add, which lets the loop press Add 20 times
  // without picking again.
  pick(w, "QAnd", {0});
  pick(w, "QOr", {0});
  for (const auto& [kind, most] : limits) {
    const KindNames& k = names(kind);
    chooseTab(w, kind);
    // The same values are added again and again, so this also relies on repeated conditions being
    // accepted.
    for (int i = 0; i < most; ++i) press(w, k.add);
    EXPECT_TRUE(msgs.shown.empty()) << k.tab;
    press(w, k.add);
    EXPECT_EQ(texts(),
              std::vector<std::string>{
                  "Max number of insertions for this kind of conditioning was reached"})
        << k.tab;
    EXPECT_EQ(in<FlexGrid>(w, k.grid)->Rows(), most + 1) << k.tab;
    EXPECT_EQ(systems::conditionCount(state->conditions(), kind), most) << k.tab;
  }
}

TEST_F(Sistemi, FormulaBlocksMayNotSumAboveTheSetSize) {
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    bool accepted;
  };
  // The blocks may sum to 6 at most, and "-" counts as 0 in the sum. The last case depends on
  // that: 4+3 is 7 and is refused, while adding the stored -1 would give 6 and let it through.
  const Case cases[] = {
      {"2", "2", "2", true}, {"3", "3", "1", false}, {"3", "-", "3", true},
      {"-", "-", "-", true}, {"6", "0", "0", true},  {"4", "3", "-", false},
  };
  sistemi* w = openSistemi();
  chooseTab(w, T::FormulasS14);
  // Starts at 1 for the header and grows only with the accepted cases.
  int rows = 1;
  for (const Case& c : cases) {
    type(w, "FP140", c.a);
    type(w, "FP141", c.b);
    type(w, "FP142", c.c);
    press(w, "Command9");
    FlexGrid* g = in<FlexGrid>(w, "Gr3");
    const std::string what = std::string(c.a) + "," + c.b + "," + c.c;
    if (c.accepted) {
      ++rows;
      EXPECT_TRUE(msgs.shown.empty()) << what;
      EXPECT_EQ(rowTexts(g, rows - 1), (std::vector<std::string>{c.a, c.b, c.c})) << what;
    } else {
      ASSERT_EQ(msgs.shown.size(), 1u) << what;
      EXPECT_EQ(msgs.shown[0].text,
                "The selected quantitites cannot sum up to a number greater than 6");
      EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
      msgs.shown.clear();
    }
    EXPECT_EQ(g->Rows(), rows) << what;
  }
  // "-" matches any count and is stored as -1.
  const auto& t = state->conditions().CondFormula14;
  ASSERT_EQ(t.count, 4);
  // Row 2 comes from the third case, "3", "-", "3", since the refused second case took no row.
  EXPECT_EQ(t.rows[2][1], -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.rows[3][i], -1);
}

TEST_F(Sistemi, TypedTextsThatAreNotValuesAreRefused) {
  struct Case {
    T kind;
    const char* combo;
    const char* text;
  };
  // Text is refused when a part of it is no number, as in "2x" or "1 2". "99999" is a number but
  // above 32767, the most 16 bits can hold, and "33" lacks the dash that parts even from odd.
  const Case cases[] = {
      {T::Distance, "Dst", "abc"},
      {T::Distance, "Dst", ""},
      {T::Breaks, "Itz", "2x"},
      {T::ConsecutivePairs, "CbCons", "--"},
      {T::Simmetries, "CbSim", "1 2"},
      {T::Parallelism, "CbPar", "99999"},
      {T::ConsecutiveNum, "CbNCons", "."},
      {T::EvenOdd, "PD", "33"},
  };
  sistemi* w = openSistemi();
  for (const Case& c : cases) {
    const KindNames& k = names(c.kind);
    chooseTab(w, c.kind);
    type(w, c.combo, c.text);
    press(w, k.add);
    ASSERT_EQ(msgs.shown.size(), 1u) << k.tab << " " << c.text;
    // The message has to quote the typed text, so only that part is compared and not the wording
    // around it.
    EXPECT_NE(msgs.shown[0].text.find(std::string("\"") + c.text + "\""), std::string::npos)
        << msgs.shown[0].text;
    msgs.shown.clear();
    EXPECT_EQ(in<FlexGrid>(w, k.grid)->Rows(), 1) << k.tab;
    EXPECT_EQ(systems::conditionCount(state->conditions(), c.kind), 0) << k.tab;
    EXPECT_FALSE(in<QCheckBox>(w, k.on)->isChecked()) << k.tab;
  }
  // A whole text with blanks around it, or a decimal, still reads as a number.
  chooseTab(w, T::Distance);
  type(w, "Dst", " 12 ");
  press(w, "Command21");
  type(w, "Dst", "2.5");
  press(w, "Command21");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->conditions().CondDistanza.rows[1][0], 12);
  EXPECT_EQ(state->conditions().CondDistanza.rows[2][0], 2);  // halves go to the even one
}

TEST_F(Sistemi, SixFixedNumbersAndTheSeventhRefused) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  auto* on = in<QCheckBox>(w, "ChFissi");
  pick(w, "LabFisso", {3});
  EXPECT_TRUE(on->isChecked());
  EXPECT_EQ(back(in<QLabel>(w, "LabFisso3")), kOrange);
  pick(w, "LabFisso", {7, 11, 20, 33, 40});
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->conditions().NumeriFissi.count, 6);
  // The message gives the number of picks there would be, 6+1=7, and not the limit.
  pick(w, "LabFisso", {41});
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "It's impossible to guarantee 7 fixed numbers will come out that belong to a system "
            "developed in \"Set of six\"");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(back(in<QLabel>(w, "LabFisso41")), kGrey);
  EXPECT_EQ(state->conditions().SceltaFissi[41], 0);
  msgs.shown.clear();

  // Unmarking a picked number in the prognostic frees its place.
  mark(w, {40});
  EXPECT_EQ(state->conditions().NumeriFissi.count, 5);
  EXPECT_FALSE(in<QLabel>(w, "LabFisso40")->isEnabled());
  EXPECT_EQ(back(in<QLabel>(w, "LabFisso40")), kGrey);
  pick(w, "LabFisso", {41});
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->conditions().NumeriFissi.count, 6);

  // Unpicking works; the last one unticks "On".
  pick(w, "LabFisso", {3, 7, 11, 20, 33});
  EXPECT_TRUE(on->isChecked());
  pick(w, "LabFisso", {41});
  EXPECT_FALSE(on->isChecked());
  EXPECT_EQ(state->conditions().NumeriFissi.count, 0);
}

TEST_F(Sistemi, FixedPicksAboveASmallerSetSizeAreRefusedWithItsName) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  pick(w, "LabFisso", {1, 2, 3, 4, 5});
  // A smaller size does not drop picks already made, so five stay although a set of three cannot
  // hold them. Adding a sixth is refused, but unpicking must still work above the limit, which
  // brings the count from 5 to 4.
  chooseSize(w, 3);
  pick(w, "LabFisso", {6});
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "It's impossible to guarantee 6 fixed numbers will come out that belong "
                         "to a system developed in \"Set of three\""});
  pick(w, "LabFisso", {5});
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->conditions().NumeriFissi.count, 4);
  EXPECT_EQ(back(in<QLabel>(w, "LabFisso5")), kGrey);
}

TEST_F(Sistemi, NumbersOutsideThePrognosticCannotBePicked) {
  sistemi* w = openSistemi();
  // Only 9 is marked, so the clicks on 8 below land on disabled labels and change nothing.
  mark(w, {9});
  pick(w, "LabFisso", {8, 9});
  pick(w, "NAnd", {8, 9});
  pick(w, "NOr", {8});
  const systems::Condizioni& c = state->conditions();
  EXPECT_EQ(c.SceltaFissi[8], 0);
  EXPECT_EQ(c.SceltaFissi[9], 1);
  EXPECT_EQ(c.SceltaAnd[8], 0);
  EXPECT_EQ(c.SceltaAnd[9], 1);
  EXPECT_EQ(c.NumeroSceltaAnd, 1);
  EXPECT_EQ(c.NumeroSceltaOr, 0);
  EXPECT_EQ(back(in<QLabel>(w, "NAnd9")), kOrange);
  EXPECT_EQ(back(in<QLabel>(w, "Prev9")), kSalmon);
  // The second click unmarks 9 and takes its pick on the AND tab with it, so no group can be built
  // from a number outside the prognostic.
  mark(w, {9});
  EXPECT_EQ(back(in<QLabel>(w, "Prev9")), kLightYellow);
  EXPECT_EQ(c.NumeroSceltaAnd, 0);
  EXPECT_EQ(c.SceltaAnd[9], 0);
  EXPECT_EQ(back(in<QLabel>(w, "NAnd9")), kGrey);
}

TEST_F(Sistemi, PresenceMessages) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  chooseTab(w, T::AndGroups);
  pick(w, "NAnd", {1, 2, 3});
  // A presence cannot exceed the numbers picked: 4 out of 3 is refused and the label keeps its
  // colour.
  pick(w, "QAnd", {4});
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(texts(),
            std::vector<std::string>{
                "It's impossible to guarantee 4 numbers will be drawn if you selected 3 ones"});
  EXPECT_EQ(back(in<QLabel>(w, "QAnd4")), kPaleYellow);
  chooseSize(w, 5);
  // Six numbers are picked now, so a presence of 6 passes the check on their count and is refused
  // by the set size of 5.
  pick(w, "NAnd", {4, 5, 6});
  pick(w, "QAnd", {6});
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "It's impossible to guarantee 6 numbers will come out that belong to a "
                         "system developed in \"Set of five\""});
  // Both values fit within the six numbers and the set size, so they are accepted. The repeated
  // click on 3 further down unpicks it, and the counter goes from 2 to 1.
  pick(w, "QAnd", {0, 3});
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(back(in<QLabel>(w, "QAnd3")), kPink);
  EXPECT_EQ(state->conditions().NumeroSceltaPresenzeAnd, 2);
  pick(w, "QAnd", {3});
  EXPECT_EQ(back(in<QLabel>(w, "QAnd3")), kPaleYellow);
  EXPECT_EQ(state->conditions().NumeroSceltaPresenzeAnd, 1);
}

}  // namespace
}  // namespace kp::test

namespace kp::test {
namespace {

TEST_F(Sistemi, EnterInAValueComboGoesOnToTheNextAndFromTheLastToAdd) {
  sistemi* w = openSistemi();
  // Keyboard focus is given only in an active window, so the window is activated and the pending
  // events are handled before any focus is set.
  w->window()->activateWindow();
  QApplication::processEvents();
  chooseTab(w, TipoCondizione::FormulasS14);
  auto enter = [](QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(target, &press);
  };
  // The combo that holds the focus, or the control that does.
  auto focused = [] {
    QWidget* f = QApplication::focusWidget();
    // An editable combo has a line edit inside it. If that is what holds the focus, its parent is
    // the combo whose name is wanted.
    if (qobject_cast<QLineEdit*>(f) && f->parentWidget()) f = f->parentWidget();
    return f ? f->objectName().toStdString() : std::string("none");
  };
  auto* first = in<QComboBox>(w, "FP140");
  first->setFocus(Qt::OtherFocusReason);
  // The key goes to the line edit, where it arrives when a user types in the combo.
  enter(first->lineEdit());
  EXPECT_EQ(focused(), "FP141");
  enter(in<QComboBox>(w, "FP141")->lineEdit());
  EXPECT_EQ(focused(), "FP142");
  enter(in<QComboBox>(w, "FP142")->lineEdit());
  // Leaving the last block moves the focus to Add without pressing it, so a condition takes one
  // more deliberate key.
  EXPECT_EQ(focused(), "Command9");
  EXPECT_EQ(in<FlexGrid>(w, "Gr3")->Rows(), 1);      // nothing pressed
  // For sets of six the list has "-" and 0 to 6, which are 8 items.
  EXPECT_EQ(in<QComboBox>(w, "FP140")->count(), 8);  // and no typed text became an item
}

}  // namespace
}  // namespace kp::test
