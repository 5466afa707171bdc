/*
 * Drives the combinations window as a user would: it types into the inputs, presses Compute, reads
 * the grid back and holds the rows against skips counted straight from the drawings. A test first
 * puts a scratch database into a temporary folder and then opens the window on an archive, since
 * the load already works on that database. After that, compute() enters one set of parameters and
 * shown() turns the grid's texts into numbers. The pairs table must be empty again after the load
 * and after a computation, which a separate read of the file checks.
 */
#include "statistics/skips/windows/formazioni.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

#include "platform/data/database.h"
#include "platform/widgets/inputs.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

// Each test gets a folder of its own for the pairs database, so no file or row passes from one
// test to another.
class Formazioni_ : public SkipsWindows {
 protected:
  void SetUp() override {
    SkipsWindows::SetUp();
    ASSERT_TRUE(pairsDir_.isValid());
  }
  std::string pairsFile() const { return pairsDir_.filePath("coppie.mpf").toStdString(); }
  // The default schema is the table the window works on; a test passes another one to get a file
  // that exists but lacks that table.
  void makePairsFile(const char* schema = "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)") {
    createDatabaseFile(pairsFile(), "", schema);
  }
  Formazioni* openOn(const std::vector<Drawing>& drawings) {
    const std::string file = pairsFile();
    // The factory holds its own copy of the path, so it does not depend on this function's local
    // variable when it runs.
    auto* w = open<Formazioni>(drawings, "Formazioni",
                               [file](Drawings& d) { return new Formazioni(d, file); });
    EXPECT_NE(w, nullptr);
    return w;
  }
  // A null ritDef chooses "Maximum"; any other value, the empty string included, chooses "Equal
  // to". The texts are set directly in the edit fields, so a test can also enter values that the
  // lists do not hold.
  void compute(Formazioni* w, const QString& serie, const QString& nr, const QString& ritDef = {}) {
    w->Serie->setEditText(serie);
    w->NR->setEditText(nr);
    w->OpRitardo[ritDef.isNull() ? 0 : 1]->setChecked(true);
    w->RitDef->setText(ritDef);
    in<QPushButton>(w, "Command1")->click();
  }
  // Opens the file anew to count the rows, apart from whatever access the window has to it.
  int rowsInPairsFile() const {
    return Database::open(pairsFile(), "", false)->OpenRecordset("select * from Coppie")->RecordCount();
  }
  QTemporaryDir pairsDir_;
};

struct Row {
  std::vector<int> numbers;
  int skip;
};

// Rebuilds the numbers and the skip from the cell texts: "40.41.42" beside "500" becomes {40, 41,
// 42} with skip 500. The heading row is not among the rows gridRows returns.
std::vector<Row> shown(const Formazioni& w) {
  std::vector<Row> rows;
  for (const auto& cells : gridRows(*w.Griglia)) {
    Row r{{}, cells[1].toInt()};
    for (const QString& n : cells[0].split('.')) r.numbers.push_back(n.toInt());
    rows.push_back(r);
  }
  return rows;
}

// The skip of a pair as a user would count it: drawings since the newest that holds both.
int pairSkip(const std::vector<Drawing>& archive, int a, int b) {
  // The archive runs oldest first, so s counts back from its end: the newest drawing gives 0, the
  // oldest of 501 gives 500. A pair never drawn together ends at -1, below any real skip.
  for (size_t s = 0; s < archive.size(); ++s) {
    const auto& n = archive[archive.size() - 1 - s].numbers;
    if (std::count(n.begin(), n.end(), a) && std::count(n.begin(), n.end(), b)) return int(s);
  }
  return -1;
}

TEST_F(Formazioni_, WindowListsAndGridAtLoad) {
  makePairsFile();
  Formazioni* w = openOn(sampleDrawings(200));
  EXPECT_EQ(w->objectName(), "Formazioni");
  EXPECT_EQ(w->windowTitle(), "Combinations skipped for doubles");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Parameters");
  const char* captions[][2] = {{"Label1", "Set"}, {"Label2", "Skips"}, {"Label3", "Results:"}};
  for (auto& [name, caption] : captions) {
    EXPECT_EQ(in<QLabel>(w, name)->text(), caption);
    EXPECT_EQ(in<QLabel>(w, name)->palette().color(QPalette::WindowText), vbColor(0x000000C0));
  }
  EXPECT_EQ(w->OpRitardo[0]->text(), "Maximum");
  EXPECT_EQ(w->OpRitardo[1]->text(), "Equal to");
  EXPECT_TRUE(w->OpRitardo[0]->isChecked());
  EXPECT_TRUE(w->RitDef->text().isEmpty());
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Compute");
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Close");

  ASSERT_EQ(w->Serie->count(), 13);
  EXPECT_EQ(w->Serie->itemText(0), "Set of 3");
  EXPECT_EQ(w->Serie->itemText(12), "Set of 15");
  EXPECT_EQ(w->Serie->currentText(), "Set of 3");
  // The list repeats 15 and lacks 44, so it still has 100 entries. The repeated entry shifts the
  // following ones by one, which puts "20" at index 20 instead of 19.
  QStringList nr;
  for (int i = 0; i < w->NR->count(); ++i) nr << w->NR->itemText(i);
  ASSERT_EQ(nr.size(), 100);
  EXPECT_EQ(nr.count("15"), 2);
  EXPECT_FALSE(nr.contains("44"));
  EXPECT_EQ(nr.front(), "1");
  EXPECT_EQ(nr.back(), "100");
  EXPECT_EQ(w->NR->currentIndex(), 20);
  EXPECT_EQ(w->NR->currentText(), "20");

  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "Combination");
  EXPECT_EQ(g.TextMatrix(0, 1), "Skips");
  EXPECT_EQ(g.ColWidth(0), 4800);
  EXPECT_EQ(g.ColWidth(1), 750);
  // The load: every pair found, then the bar back at 0; the scratch table left empty.
  EXPECT_EQ(bar.max(), 861);
  // The maximum of 861 is 42 x 41 / 2, the number of pairs among 42 numbers.
  EXPECT_EQ(bar.value(), 0);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(rowsInPairsFile(), 0);
  expectAllInside(w);
  expectAllInside(in<QGroupBox>(w, "Frame1"));
}

// Checks the rows against pairSkip, which uses the drawings alone and not the pairs table. The
// longest skip comes first. Fewer rows than requested are accepted, because repeated sets are
// dropped.
TEST_F(Formazioni_, SetsOfThreeComeAscendingWithTheSkipOfTheirPairs) {
  makePairsFile();
  const auto archive = sampleDrawings(300);
  Formazioni* w = openOn(archive);
  compute(w, "Set of 3", "20");
  const auto rows = shown(*w);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.size(), 20u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    ASSERT_EQ(r.numbers.size(), 3u);
    EXPECT_TRUE(std::is_sorted(r.numbers.begin(), r.numbers.end()));
    EXPECT_EQ(std::set<int>(r.numbers.begin(), r.numbers.end()).size(), 3u);
    if (i > 0) {
      EXPECT_LE(r.skip, rows[i - 1].skip) << "row " << i;
    }
    // The set's skip is the smallest skip among its pairs.
    int smallest = 1 << 30;
    // The pairs of positions are (0,1), (0,2) and (1,2). With pair skips of 12, 30 and 7, say, the
    // set must show 7; a single pair never drawn would make it -1.
    for (int x = 0; x < 3; ++x)
      for (int y = x + 1; y < 3; ++y)
        smallest = std::min(smallest, pairSkip(archive, r.numbers[x], r.numbers[y]));
    EXPECT_EQ(r.skip, smallest) << "row " << i;
    EXPECT_LE(r.skip, 400);
  }
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(rowsInPairsFile(), 0);

  // A larger set and count replace the rows.
  compute(w, "Set of 8", "100");
  const auto eights = shown(*w);
  ASSERT_FALSE(eights.empty());
  for (const Row& r : eights) EXPECT_EQ(r.numbers.size(), 8u);
}

// Overlapping seeds lead to the same set: 1-2-3 can grow from the pair 1-2 as well as from 1-3.
TEST_F(Formazioni_, ASetFoundFromSeveralSeedsIsShownOnce) {
  // The 15 pairs of 1..6 share the longest skip: later drawings hold one of 1..6 at most.
  std::vector<Drawing> archive = {{QDate(2002, 1, 1), {1, 2, 3, 4, 5, 6}}};
  QDate date(2002, 1, 4);
  for (int i = 0; i < 40; ++i, date = date.addDays(3)) {
    // The low number runs through 1 to 6 in turn, one per drawing, so all pairs of 1..6 keep the
    // skip of 40 they have from the oldest drawing.
    Drawing d{date, {int16_t(1 + i % 6)}};
    // The offsets 0, 7, 14, 21 and 28 modulo 36 keep the five numbers different and within 7..42.
    // For i = 0 they are 7, 14, 21, 28 and 35.
    for (int k = 1; k < 6; ++k) d.numbers[size_t(k)] = int16_t(7 + (i + 7 * (k - 1)) % 36);
    archive.push_back(d);
  }
  makePairsFile();
  Formazioni* w = openOn(archive);
  compute(w, "Set of 3", "20");
  const auto rows = shown(*w);
  // 20 sets stored, from the first five seeds; 6 of them repeat one stored before.
  EXPECT_EQ(rows.size(), 14u);
  std::set<std::vector<int>> distinct;
  for (const Row& r : rows) {
    distinct.insert(r.numbers);
    EXPECT_EQ(r.skip, 40);
    EXPECT_TRUE(std::all_of(r.numbers.begin(), r.numbers.end(), [](int n) { return n <= 6; }));
  }
  EXPECT_EQ(distinct.size(), rows.size());
}

// "Maximum" caps the skips at 400, which shuts out the set with 500, while "Equal to" takes the
// cap from the box. A cap of -5 lies below even the -1 of pairs never drawn, so nothing qualifies.
TEST_F(Formazioni_, TheSkipsLimit) {
  // 40, 41 and 42 were last drawn together in the oldest of 501 drawings: skip 500.
  std::vector<Drawing> archive = sampleDrawings(501, 7);
  archive[0].numbers = {40, 41, 42, 1, 2, 3};
  for (size_t i = 1; i < archive.size(); ++i) {
    auto& n = archive[i].numbers;
    int high = 0;
    // Later drawings keep at most one number from 40 up. A further one becomes the lowest number
    // from 4 to 39 that the drawing does not hold yet: {40, 42, 5, 4, 9, 20} turns into {40, 6, 5,
    // 4, 9, 20}. Six numbers cannot use up 36 candidates, so a replacement is always found.
    for (auto& x : n) {
      if (x < 40) continue;
      if (++high == 1) continue;
      for (int16_t y = 4; y < 40; ++y)
        if (std::find(n.begin(), n.end(), y) == n.end()) {
          x = y;
          break;
        }
    }
  }
  makePairsFile();
  Formazioni* w = openOn(archive);
  struct Case {
    QString ritDef;  // null: "Maximum"
    int first;       // the skip of the first row; -2: no row; -3: any
  };
  for (const Case& c : {Case{QString(), -3}, Case{"500", 500}, Case{"-5", -2}, Case{"", -3}}) {
    SCOPED_TRACE(c.ritDef.isNull() ? "Maximum" : "Equal to '" + c.ritDef.toStdString() + "'");
    compute(w, "Set of 3", "100", c.ritDef);
    EXPECT_TRUE(msgs.shown.empty());
    const auto rows = shown(*w);
    if (c.first == -2) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_FALSE(rows.empty());
    if (c.first == 500) {
      EXPECT_EQ(rows.front().numbers, (std::vector<int>{40, 41, 42}));
      EXPECT_EQ(rows.front().skip, 500);
    }
    // An empty box converts to 0, the value the window takes for it too. Rows under "Equal to" may
    // lie below the number entered; only the upper bound is required of all of them.
    const int limit = c.ritDef.isNull() ? 400 : c.ritDef.toInt();
    for (const Row& r : rows) EXPECT_LE(r.skip, limit);
  }
}

TEST_F(Formazioni_, InputsThatAreNotItemsAreRefusedWithTheirFocus) {
  struct Case {
    QString serie, nr, ritDef;
    const char* message;
    const char* focus;
  };
  // A text must match a list entry exactly, capitals included. 44 lies between 1 and 100 but is
  // not in the list, and 40000 is whole but beyond the 16-bit range.
  const Case cases[] = {
      {"Set of 16", "20", QString(), "Choose the size of the sets from the list", "Serie"},
      {"set of 3", "20", QString(), "Choose the size of the sets from the list", "Serie"},
      {"Set of 3", "44", QString(), "Choose the number of results from the list", "NR"},
      {"Set of 3", "101", QString(), "Choose the number of results from the list", "NR"},
      {"Set of 3", "20", "2.5",
       "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0", "RitDef"},
      {"Set of 3", "20", "40000",
       "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0", "RitDef"},
  };
  makePairsFile();
  Formazioni* w = openOn(sampleDrawings(120));
  // A valid result has to be in the grid first, or finding the grid unchanged after a refusal
  // would prove nothing.
  compute(w, "Set of 3", "5");
  const auto before = gridRows(*w->Griglia);
  ASSERT_FALSE(before.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    msgs.shown.clear();
    // Focus is parked on Close, so finding it in the expected field shows that the refusal moved
    // it there.
    in<QPushButton>(w, "Command2")->setFocus();
    compute(w, c.serie, c.nr, c.ritDef);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, c.message);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(focusName(), c.focus);
    EXPECT_EQ(gridRows(*w->Griglia), before);
  }
  // With "Maximum" the box is not read.
  msgs.shown.clear();
  w->RitDef->setText("abc");
  w->OpRitardo[0]->setChecked(true);
  in<QPushButton>(w, "Command1")->click();
  EXPECT_TRUE(msgs.shown.empty());
}

// The failure is reported at load and again, in the same words, when Compute is pressed.
TEST_F(Formazioni_, APairsFileThatCannotBeUsedIsNamedAndTheGridStaysEmpty) {
  struct Case {
    const char* name;
    const char* schema;  // null: no file at all
    const char* says;
  };
  for (const Case& c : {Case{"missing", nullptr, "does not exist"},
                        Case{"without its table", "CREATE TABLE Other (x INTEGER)", "no table Coppie"}}) {
    SCOPED_TRACE(c.name);
    // Removing the folder and creating it again under the same path starts each case without a
    // file, while pairsFile() stays valid.
    QDir(pairsDir_.path()).removeRecursively();
    QDir().mkpath(pairsDir_.path());
    if (c.schema) makePairsFile(c.schema);
    msgs.shown.clear();
    Formazioni* w = openOn(sampleDrawings(50));
    ASSERT_EQ(msgs.shown.size(), 1u);
    const std::string text = msgs.shown[0].text;
    EXPECT_NE(text.find("coppie.mpf"), std::string::npos) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(bar.value(), 0);

    compute(w, "Set of 3", "20");
    EXPECT_EQ(w->Griglia->Rows(), 1);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, text);
    // Opening a database that is not there must not create it, so the folder holds no file in the
    // first case and just the one made above in the second.
    EXPECT_EQ(QDir(pairsDir_.path()).entryList(QDir::Files).size(), c.schema ? 1 : 0)
        << "nothing is created";
    close(w);
  }
}

// Without drawings every pair has skip -1, which is within the limit of 400, so the grid is filled
// rather than left empty.
TEST_F(Formazioni_, AnEmptyArchiveHasNoPairDrawnSoEverySetQualifies) {
  makePairsFile();
  Formazioni* w = openOn({});
  EXPECT_TRUE(msgs.shown.empty());
  compute(w, "Set of 4", "10");
  const auto rows = shown(*w);
  ASSERT_FALSE(rows.empty());
  for (const Row& r : rows) {
    EXPECT_EQ(r.skip, -1);
    EXPECT_EQ(std::set<int>(r.numbers.begin(), r.numbers.end()).size(), 4u);
  }
}

TEST_F(Formazioni_, EnterMovesAlongTheInputsToCompute) {
  makePairsFile();
  Formazioni* w = openOn(sampleDrawings(60));
  w->Serie->setFocus(Qt::TabFocusReason);
  for (const char* next : {"OpRitardo0", "OpRitardo1", "RitDef", "NR", "Command1"}) {
    // Each Enter goes to whichever widget has the focus, so a wrong step breaks the rest of the
    // chain. The fifth puts the focus on Compute and the sixth presses it.
    pressEnter(QApplication::focusWidget());
    ASSERT_EQ(focusName(), next);
  }
  EXPECT_EQ(w->Griglia->Rows(), 1) << "the Enter that reaches Compute does not press it";
  pressEnter(QApplication::focusWidget());
  EXPECT_GT(w->Griglia->Rows(), 1);
}

}  // namespace
}  // namespace kp::test
