/*
 * Checks the window that lists the numbers 1 to 42 with two figures each: how many drawings back
 * the number was last drawn, and how often it was drawn within a configurable limit. Most tests
 * put a small archive in a fixture database, open the window by constructing and then loading it,
 * and read the results as text from the cells of Griglia. The last test goes through an MDI host
 * instead, because closing and reopening are its subject. The limit and the progress bar are
 * process-wide, so the fixture sets them before a test and puts them back or clears them
 * afterwards.
 */
#include "statistics/skips/windows/ritardi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "support/draws_fixture.h"
#include "platform/data/settings.h"

namespace kp {
namespace {

using test::Drawing;
using test::DrawsFixture;

// Stored out of date order: the walk must still start from the newest date.
// Newest first: {1..6} on 9 Mar, {7 1 13 14 15 16} on 6 Mar, {40 41 17 18 19 20} on 2 Mar.
const std::vector<Drawing> kArchive = {
    {QDate(2002, 3, 6), {7, 1, 13, 14, 15, 16}},
    {QDate(2002, 3, 2), {40, 41, 17, 18, 19, 20}},
    {QDate(2002, 3, 9), {6, 5, 4, 3, 2, 1}},
};

// The tests rely on SetUp having chosen the whole archive as limit; those that need another limit
// assign it themselves before opening a window.
class RitardiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before it is overwritten, because tests change this shared setting as well and later
    // suites must find the old value.
    savedLimite_ = impostazioni().LimiteFrequenza;
    impostazioni().LimiteFrequenza = LimiteTuttoArchivio;
    setProgress(&bar_);
  }
  void TearDown() override {
    // bar_ belongs to the fixture object and dies with it, so the global pointer must be cleared
    // first.
    setProgress(nullptr);
    impostazioni().LimiteFrequenza = savedLimite_;
  }

  // Opens the window as the host does: construct, then load.
  std::unique_ptr<Ritardi> open(DrawsFixture& db) {
    auto w = std::make_unique<Ritardi>(db.drawings());
    w->Form_Load();
    return w;
  }
  // Finds a button by object name, not by caption. findChild gives null when no child has that
  // name, and callers use the result unchecked, so the names must match those set by the window.
  static QPushButton* button(const Ritardi& w, const char* name) {
    return w.findChild<QPushButton*>(name);
  }

  // The header row is skipped, so entry 0 of the result is grid row 1 and entry i is grid row i +
  // 1.
  static std::vector<QString> column(const FlexGrid& g, int col) {
    std::vector<QString> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
    return out;
  }

  MemoryProgress bar_;
  int16_t savedLimite_ = 0;
};

TEST_F(RitardiTest, WindowAndGridLayout) {
  DrawsFixture db(kArchive);
  auto w = open(db);
  EXPECT_EQ(w->objectName(), "Ritardi");
  EXPECT_EQ(w->windowTitle(), "Skips and Hits of the 42 numbers");
  const std::pair<QPushButton*, const char*> buttons[] = {
      {button(*w, "Command1"), "Sort by Number"},
      {button(*w, "Command2"), "Sort by Skips"},
      {button(*w, "Command3"), "Sort by Hits"},
      {button(*w, "Command4"), "Close"},
  };
  for (const auto& [b, caption] : buttons) EXPECT_EQ(b->text(), caption);

  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.objectName(), "Griglia");
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  // One header row plus 42 numbers.
  EXPECT_EQ(g.Rows(), 43);
  EXPECT_EQ(g.TextMatrix(0, 0), "Numbers");
  EXPECT_EQ(g.TextMatrix(0, 1), "Skips");
  EXPECT_EQ(g.TextMatrix(0, 2), "Hits");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.ColWidth(c), 1100) << c;
  // The whole grid, its lower edge included, lies inside the window.
  EXPECT_TRUE(w->rect().contains(g.geometry())) << g.geometry().bottom() << " " << w->height();
}

TEST_F(RitardiTest, RowsShowSkipAndHitsOfEveryNumber) {
  struct Case {
    int16_t limite;
    int n;
    const char* skip;
    const char* hits;
  };
  // The limit cuts the hits but not the skip. Number 7 is in the drawing at index 1 (6 Mar): with
  // limit 1 that index is not below 1, so its hits are 0, yet its skip is still 1.
  const Case cases[] = {
      {30000, 1, "0", "2"},  // newest drawing, and again in the one before
      {30000, 7, "1", "1"},
      {30000, 40, "2", "1"},  // only the oldest of three drawings
      {30000, 42, "-1", "0"},  // never drawn
      {1, 1, "0", "1"},
      {1, 7, "1", "0"},       // only the newest drawing counts
      {2, 13, "1", "1"},
      {2, 40, "2", "0"},      // index 2 is not below 2
  };
  DrawsFixture db(kArchive);
  for (const auto& c : cases) {
    // Must be set before the window opens, as the figures are computed while it loads. Before any
    // sort, row n holds number n, so c.n serves as the row below.
    impostazioni().LimiteFrequenza = c.limite;
    auto w = open(db);
    const FlexGrid& g = *w->Griglia;
    EXPECT_EQ(g.TextMatrix(c.n, 0), QString::number(c.n));
    EXPECT_EQ(g.TextMatrix(c.n, 1), c.skip) << "limite " << c.limite << " number " << c.n;
    EXPECT_EQ(g.TextMatrix(c.n, 2), c.hits) << "limite " << c.limite << " number " << c.n;
  }
}

TEST_F(RitardiTest, ProgressRunsOverEveryDrawingAndEndsAtZero) {
  DrawsFixture db(test::sampleDrawings(120));
  auto w = open(db);
  EXPECT_EQ(bar_.max(), 120);
  // The bar is back at 0 once loading ends, so the recorded peak is what shows that it got as far
  // as the last drawing.
  EXPECT_EQ(bar_.peak, 120);
  EXPECT_EQ(bar_.value(), 0);
  int total = 0;
  for (int r = 1; r <= 42; ++r) total += w->Griglia->TextMatrix(r, 2).toInt();
  EXPECT_EQ(total, 6 * 120);  // the whole archive: hits add up to six per drawing
}

TEST_F(RitardiTest, EmptyArchiveShowsNeverDrawnAndLeavesTheBarAlone) {
  DrawsFixture db({});
  auto w = open(db);
  const FlexGrid& g = *w->Griglia;
  ASSERT_EQ(g.Rows(), 43);
  for (int r = 1; r <= 42; ++r) {
    EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(g.TextMatrix(r, 1), "-1");
    EXPECT_EQ(g.TextMatrix(r, 2), "0");
  }
  // With no drawings the bar's maximum is not set even once, which checking the value for 0 alone
  // would not show.
  EXPECT_EQ(bar_.maxSets, 0);
  EXPECT_EQ(bar_.value(), 0);
}

TEST_F(RitardiTest, RowsThatAreNotDrawingsAreLeftOutOfTheWalk) {
  // A file another program wrote: out-of-range numbers, a Null field and a text field.
  RecordingMessages msgs;
  setMessages(&msgs);
  DrawsFixture clean(kArchive);
  // The reference grid comes from the same archive without the bad rows, so the comparison below
  // covers the 42 rows cell by cell.
  const auto expected = open(clean);
  DrawsFixture db(kArchive);
  // Both dates are chosen to disturb the skips if the rows were counted. 12 Mar would become the
  // newest drawing and move number 1 from skip 0 to 1; 4 Mar lies between two real drawings and
  // would move number 40 from 2 to 3.
  db.database().exec(
      "INSERT INTO Zudoruzaredeve VALUES ('2002-03-04', 0, 99, 3, 4, 5, 6);"
      "INSERT INTO Zudoruzaredeve VALUES ('2002-03-12', 8, 9, 10, NULL, 'x', 12)");
  auto w = open(db);
  // msgs is a local object, so the global pointer must not outlive this test.
  setMessages(nullptr);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(column(*w->Griglia, c), column(*expected->Griglia, c)) << c;
  // The bar's maximum counts the three valid drawings, not the five stored rows.
  EXPECT_EQ(bar_.max(), 3);
  EXPECT_EQ(bar_.value(), 0);
  // One message names both rejected dates, and opening the clean archive adds none.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("2002-03-04"), std::string::npos);
  EXPECT_NE(msgs.shown[0].text.find("2002-03-12"), std::string::npos);
}

TEST_F(RitardiTest, SortsReorderWholeRowsAndSortByNumberRestoresThem) {
  DrawsFixture db(kArchive);
  // With limit 2 the oldest drawing still gives skips but no hits. Number 40 then has skip 2 and
  // hits 0, so it leads one sort and cannot lead the other.
  impostazioni().LimiteFrequenza = 2;
  auto w = open(db);
  const FlexGrid& g = *w->Griglia;
  // Indexed by number, with slot 0 unused, so that a row can be checked wherever a sort has put
  // it.
  std::vector<std::vector<QString>> rowOf(43);
  for (int r = 1; r <= 42; ++r) rowOf[r] = {g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)};

  // Equal neighbours are allowed because many numbers share a figure. Comparing as integers keeps
  // "-1" below "0".
  auto expectDescending = [&](int col) {
    const auto keys = column(g, col);
    for (size_t i = 1; i < keys.size(); ++i)
      EXPECT_GE(keys[i - 1].toInt(), keys[i].toInt()) << "column " << col << " row " << i + 1;
  };
  auto expectRowsIntact = [&] {
    for (int r = 1; r <= 42; ++r) {
      const int n = g.TextMatrix(r, 0).toInt();
      // Guards the index into rowOf. A failed ASSERT inside a lambda leaves the lambda alone, and
      // the test goes on.
      ASSERT_TRUE(n >= 1 && n <= 42);
      EXPECT_EQ(g.TextMatrix(r, 1), rowOf[n][1]) << n;
      EXPECT_EQ(g.TextMatrix(r, 2), rowOf[n][2]) << n;
    }
  };

  button(*w, "Command2")->click();
  expectDescending(1);
  expectRowsIntact();
  EXPECT_EQ(g.TextMatrix(1, 1), "2");   // 40 .. 20, only in the oldest
  EXPECT_EQ(g.TextMatrix(42, 1), "-1");  // never drawn rows come last
  EXPECT_EQ(g.TextMatrix(0, 1), "Skips");

  button(*w, "Command3")->click();
  expectDescending(2);
  expectRowsIntact();
  EXPECT_EQ(g.TextMatrix(1, 2), "2");  // number 1, in both newest drawings

  button(*w, "Command1")->click();
  for (int r = 1; r <= 42; ++r) EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r));
  expectRowsIntact();
  EXPECT_EQ(g.TextMatrix(0, 0), "Numbers");
}

TEST_F(RitardiTest, CloseEndsTheWindowAndTheNextOpeningComputesAfresh) {
  DrawsFixture db(kArchive);
  QMdiArea area;
  MdiWindowHost host(&area);
  // The factory runs again for a window opened after a close, so it captures db by reference and
  // db must outlive the host's use of it.
  host.registerForm("Ritardi", [&db] { return new Ritardi(db.drawings()); });

  auto* w = qobject_cast<Ritardi*>(host.open("Ritardi"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Griglia->TextMatrix(42, 1), "-1");

  // Opened again while open: no new computation, even though the archive changed meanwhile.
  db.database().exec(
      "INSERT INTO Zudoruzaredeve (Data, s1, s2, s3, s4, s5, s6) "
      "VALUES ('2002-03-13', 42, 8, 9, 10, 11, 12)");
  EXPECT_EQ(host.open("Ritardi"), w);
  EXPECT_EQ(w->Griglia->TextMatrix(42, 1), "-1");

  button(*w, "Command4")->click();
  // close() defers the deletion and no event loop runs here, so the pending delete is delivered by
  // hand. From here on w must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.find("Ritardi"), nullptr);

  auto* again = qobject_cast<Ritardi*>(host.open("Ritardi"));
  ASSERT_NE(again, nullptr);
  // The drawing of 13 Mar is now the newest. Number 42 goes from never drawn to skip 0, and number
  // 1, last drawn on 9 Mar, from 0 to 1.
  EXPECT_EQ(again->Griglia->TextMatrix(42, 1), "0");
  EXPECT_EQ(again->Griglia->TextMatrix(1, 1), "1");
}

}  // namespace
}  // namespace kp
