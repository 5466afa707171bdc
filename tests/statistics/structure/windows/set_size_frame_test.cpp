// What the seven set-size windows share: each shows, for every size chosen, exactly the rows its
// computation gives, starts on "Set of six", drives the bar, closes, and walks Enter on.
#include <functional>

#include <QPushButton>
#include <QRegularExpression>

#include "statistics/structure/sums.h"
#include "statistics/recording_progress.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using Grids = std::vector<Cells>;
using Expected = std::function<Grids(const std::vector<NumeriEstrazione>&, int k, Progress&)>;

// One window under test. The names in grids must stand in the order in which rows returns its
// grids, because the two lists are compared position by position; close is the object name of the
// Close button.
struct WindowCase {
  const char* name;
  std::vector<const char*> grids;
  const char* close;
  Expected rows;
  // Makes GoogleTest print a failing parameter as the window's name instead of its raw bytes.
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// Read at the time of the call, so a test that changes LimiteFrequenza gets expected rows for the
// same span as the window.
int32_t span() { return impostazioni().LimiteFrequenza; }

const WindowCase kWindows[] = {
    {"paridispari", {"Griglia"}, "Command1",
     [](const auto& a, int k, Progress& b) { return Grids{cellsOf(evenOddRows(a, k, span(), b))}; }},
    {"somme", {"Griglia"}, "Command4",
     [](const auto& a, int k, Progress& b) {
       // The sums need two steps, a walk that collects them and a grouping into intervals. The
       // grouping uses the default width for the size, as the window does after a choice.
       return Grids{cellsOf(Visualizza(sumsWalk(a, k, span(), b), ampiezzaPredefinita(k)))};
     }},
    {"Distanza", {"Griglia"}, "Command5",
     [](const auto& a, int k, Progress& b) { return Grids{cellsOf(minDistanceRows(a, k, span(), b))}; }},
    {"interruzioni", {"Griglia"}, "Command1",
     [](const auto& a, int k, Progress& b) { return Grids{cellsOf(breaksRows(a, k, span(), b))}; }},
    {"Formule", {"Griglia6", "Griglia7", "Griglia14"}, "Command4",
     [](const auto& a, int k, Progress& b) {
       // One computation fills all three grids, so they are taken from a single result in the
       // order named above.
       const FormulaGrids g = formulaRows(a, k, span(), b);
       return Grids{cellsOf(g.Griglia6), cellsOf(g.Griglia7), cellsOf(g.Griglia14)};
     }},
    {"consecutivi", {"Griglia", "Griglia2"}, "Command1",
     [](const auto& a, int k, Progress& b) {
       const TwoGridRows r = consecutiveRows(a, k, span(), b);
       return Grids{cellsOf(r.Griglia), cellsOf(r.Griglia2)};
     }},
    {"PARSIM", {"Griglia", "Griglia2"}, "Command1",
     [](const auto& a, int k, Progress& b) {
       const TwoGridRows r = parallelSymmetricRows(a, k, span(), b);
       return Grids{cellsOf(r.Griglia), cellsOf(r.Griglia2)};
     }},
};

// Runs each test below once per entry of kWindows. The windows are handled through their common
// base SetSizeForm, and what differs between them comes from GetParam().
class SetSizeFrame : public StructureWindows, public ::testing::WithParamInterface<WindowCase> {
 protected:
  Grids shown(const SetSizeForm& w) const {
    Grids g;
    for (const char* name : GetParam().grids) g.push_back(cellsOf(*in<FlexGrid>(&w, name)));
    return g;
  }
  // Computes the rows directly from the drawings, without the window. The scratch progress keeps
  // this second computation out of bar, whose counts the tests check.
  Grids expected(Drawings& d, int k) const {
    MemoryProgress scratch;
    return GetParam().rows(numbersOf(d), k, scratch);
  }
};

TEST_P(SetSizeFrame, OpensOnSetOfSixWithItsRows) {
  Drawings& d = useArchive(sampleDrawings(60));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Gruppo->count(), 5);
  const char* items[] = {"Set of two", "Set of three", "Set of four", "Set of five", "Set of six"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->Gruppo->itemText(i), items[i]);
  EXPECT_EQ(w->Gruppo->currentText(), "Set of six");
  EXPECT_EQ(shown(*w), expected(d, 6));
  // The bar takes one step per drawing: its maximum is 60, it got as far as 60, and it is back at
  // 0 once the window is open.
  EXPECT_EQ(bar.max(), 60);
  EXPECT_EQ(bar.peak, 60);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_FALSE(frameOf(w)->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_P(SetSizeFrame, EverySizeShowsItsOwnRowsInPlaceOfThePrevious) {
  impostazioni().LimiteFrequenza = 25;  // hits within a span, skips over the whole archive
  Drawings& d = useArchive(sampleDrawings(80, 7));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  // The sizes go up and down and 2 comes twice, so rows left over from a larger set, or a result
  // kept from an earlier choice, would show as a difference.
  for (int k : {2, 5, 3, 6, 4, 2}) {
    choose(*w, k);
    EXPECT_EQ(shown(*w), expected(d, k)) << "set of " << k;
    EXPECT_EQ(bar.value(), 0);
  }
}

// The walk moves the bar before any row is written; the rows come under the full bar, each one
// the current row of its grid as it is written, and only then does the bar return to 0.
TEST_P(SetSizeFrame, RowsComeUnderTheFullBarAndTheLastRowWrittenIsCurrent) {
  Drawings& d = useArchive(sampleDrawings(30, 5));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  // Used after opening and after each choice. The header is row 0, so Rows() - 1 is the last data
  // row; a grid with nothing but its header fails first.
  auto expectLastRowsCurrent = [&](const char* when) {
    for (const char* name : GetParam().grids) {
      const FlexGrid& g = *in<FlexGrid>(w, name);
      ASSERT_GT(g.Rows(), 1) << name << " " << when;
      EXPECT_EQ(g.Row(), g.Rows() - 1) << name << " " << when;
    }
  };
  expectLastRowsCurrent("on opening");
  RecordingProgress rec;
  // Counts the data rows of all the window's grids together. The count is what follows the @ in
  // the log, and it tells whether a bar movement came before or after the rows were written.
  rec.watch = [&] {
    int rows = 0;
    for (const char* name : GetParam().grids) rows += in<FlexGrid>(w, name)->Rows() - 1;
    return rows;
  };
  // Installed after the opening, so the log holds just what the choices below cause.
  setProgress(&rec);
  for (int k : {2, 4, 6, 3}) {
    rec.calls.clear();
    choose(*w, k);
    int total = 0;
    for (const Cells& grid : expected(d, k)) total += int(grid.size());
    // For 30 drawings the walk logs its maximum and then the values 0 to 30, 32 entries in all.
    // Each value stands at 0 rows, so the old rows must be gone before the walk begins.
    std::vector<std::string> walk = {"max 30"};
    for (int step = 0; step <= 30; ++step) walk.push_back("value " + std::to_string(step) + " @ 0");
    const std::vector<std::string> log = rec.log();
    // At least one entry must follow the walk, the return to 0. The check also keeps the range
    // copied on the next line inside the log.
    ASSERT_GT(log.size(), walk.size()) << "set of " << k;
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + walk.size()), walk) << "set of " << k;
    for (size_t i = walk.size(); i < log.size(); ++i)
      EXPECT_EQ(log[i], "value 0 @ " + std::to_string(total)) << "set of " << k;
    expectLastRowsCurrent(("set of " + std::to_string(k)).c_str());
  }
  // rec is local and ends with this test, while the window stays open until TearDown, so bar has
  // to be put back here.
  setProgress(&bar);
}

TEST_P(SetSizeFrame, AnEmptyArchiveShowsNeverMetRowsAndLeavesTheBarAlone) {
  Drawings& d = useArchive({});
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  for (int k = 2; k <= 6; ++k) {
    choose(*w, k);
    const Grids g = shown(*w);
    EXPECT_EQ(g, expected(d, k)) << "set of " << k;
    for (const Cells& grid : g)
      for (const auto& row : grid) EXPECT_EQ(row.back(), "0") << "set of " << k;
  }
  // Opening and five choices have passed, and the maximum of the bar was still not set once.
  EXPECT_EQ(bar.maxSets, 0);
  EXPECT_EQ(bar.value(), 0);
}

TEST_P(SetSizeFrame, ControlsLieWholeInsideTheWindow) {
  useArchive(sampleDrawings(5));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), GetParam().name);
  for (const char* grid : GetParam().grids) expectInside(*w, {grid});
  expectInside(*w, {"Gruppo", GetParam().close});
  // Frames and the controls in them.
  for (QWidget* c : w->findChildren<QWidget*>(QRegularExpression("^(Frame|Label|Command|Colonna|Inter)")))
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
}

// Enter must pass the focus along without starting a walk. A walk sets the maximum of the bar, so
// an unchanged maxSets shows that none took place.
TEST_P(SetSizeFrame, EnterInTheSetComboMovesOnWithoutComputing) {
  useArchive(sampleDrawings(5));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  w->Gruppo->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(focusName(), "Gruppo");
  const int walks = bar.maxSets;
  pressEnter(w->Gruppo);
  // In the sums window the width box comes after the combo; in the others it is the Close button.
  const QString next = std::string(GetParam().name) == "somme" ? "Inter" : GetParam().close;
  EXPECT_EQ(focusName(), next);
  EXPECT_EQ(bar.maxSets, walks);
  EXPECT_TRUE(isOpen(GetParam().name));  // the button got the focus, not a press
}

TEST_P(SetSizeFrame, CloseEndsTheWindowAndTheNextOpeningComputesAfresh) {
  useArchive(newestFirst({{1, 2, 3, 4, 5, 6}}));
  auto* w = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(w, nullptr);
  // Kept to show first that an open window holds on to its rows after the archive grows, and later
  // that a new one does not.
  const Grids before = shown(*w);
  database().exec(
      "INSERT INTO Zudoruzaredeve (Data, s1, s2, s3, s4, s5, s6) "
      "VALUES ('2002-03-13', 1, 9, 17, 25, 33, 41)");
  // Opened again while open: brought to the front, nothing computed.
  EXPECT_EQ(open<SetSizeForm>(GetParam().name), w);
  EXPECT_EQ(shown(*w), before);

  in<QPushButton>(w, GetParam().close)->click();
  // isOpen carries out the pending deletion, so w must not be used from here on.
  EXPECT_FALSE(isOpen(GetParam().name));
  auto* again = open<SetSizeForm>(GetParam().name);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(shown(*again), before);
}

// Names the tests after their windows, as in
// Windows/SetSizeFrame.ControlsLieWholeInsideTheWindow/somme. GoogleTest requires these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, SetSizeFrame, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kp::test
