/*
 * Checks the window that lists a system's final columns, cell by cell, against rows computed from
 * the store. Each test builds or loads a system, opens the view and reads its grid: one header
 * row, a sequence number in column 0 and the column's numbers after it. An open view keeps the
 * rows it was opened with, so the tests close it before they expect another system to appear. The
 * grid never has fewer than 19 rows, header included.
 */
#include <QFontMetrics>
#include <QPushButton>

#include <functional>

#include "platform/widgets/units.h"
#include "systems/windows/visualizza.h"
#include "views_support.h"

namespace kp::test {
namespace {

class VisualizzaTest : public SystemViews {
 protected:
  FlexGrid* openView() {
    auto* w = open<Visualizza>(windows::Visualizza);
    // The grid belongs to the view, so the pointer is dead once the view is closed.
    return w ? w->Griglia : nullptr;
  }
  // The final columns straight from the store, in store order.
  std::vector<std::vector<QString>> finalColumns() const {
    const SistemaCorrente& s = state->current();
    std::vector<std::vector<QString>> out;
    // Records and their numbers are counted from 1 in the store.
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
      if (!s.ArchivioColonne[r].Finale) continue;
      // Numbers run over the final columns and not over the records: if record 1 is dropped and
      // record 2 is final, record 2 is shown as "1".
      std::vector<QString> row{QString::number(out.size() + 1)};
      for (int i = 1; i <= s.DimensioneColonne; ++i)
        row.push_back(QString::number(s.ArchivioColonne[r].Numeri[i]));
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(VisualizzaTest, ShowsTheWindowAndItsButton) {
  conditioned({1, 2, 3, 4}, 2, 0);
  auto* w = open<Visualizza>(windows::Visualizza);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Visualizza");
  EXPECT_EQ(w->windowTitle(), "Show columns");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  EXPECT_TRUE(w->rect().contains(w->Griglia->geometry()));
  EXPECT_TRUE(w->rect().contains(in<QPushButton>(w, "Command1")->geometry()));
  in<QPushButton>(w, "Command1")->click();
  // The click may leave the closing to posted events, so these run before the host is asked for
  // the window.
  QApplication::processEvents();
  EXPECT_EQ(host_.find(windows::Visualizza), nullptr);
}

TEST_F(VisualizzaTest, HeadersAndRowsForEachKindOfSystem) {
  std::vector<int> twenty;
  for (int n = 1; n <= 20; ++n) twenty.push_back(n);
  struct Case {
    const char* name;
    std::function<void()> build;
    int k;
    // -1 leaves the count unchecked; the rows are still compared with the store.
    int finals;  // expected final columns
  };
  // The complete systems hold every combination: C(4,2) = 6 pairs and C(20,6) = 38760 sixes.
  const Case cases[] = {
      {"complete pairs", [&] { conditioned({1, 2, 3, 4}, 2, 0); }, 2, 6},
      {"reduced N-1 pairs", [&] { conditioned({1, 2, 3, 4}, 2, 1); }, 2, 2},
      {"complete sixes of twenty", [&] { conditioned({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                      12, 13, 14, 15, 16, 17, 18, 19, 20},
                                                     6, 0); },
       6, 38760},
      {"orthogonal trebles", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7}, 3, 0); }, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    const std::vector<std::vector<QString>> want = finalColumns();
    if (c.finals >= 0) EXPECT_EQ(static_cast<int>(want.size()), c.finals);
    FlexGrid* g = openView();
    ASSERT_NE(g, nullptr);
    // Asserted, because the cell reads below go up to column k.
    ASSERT_EQ(g->Cols(), c.k + 1);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0), "Col.");
    for (int col = 1; col <= c.k; ++col) {
      EXPECT_EQ(g->TextMatrix(0, col), QString::number(col) + QString::fromUtf8("°"));
      EXPECT_EQ(g->ColWidth(col), 450);
    }
    // The sequence numbers' column widens as far as the last of them needs.
    EXPECT_GE(g->ColWidth(0), 450);
    // The last sequence number is the widest text of the column. For the sixes of twenty that is
    // "38760", which has to fit with room to spare once the width is turned from twips into
    // pixels.
    EXPECT_LT(QFontMetrics(g->font()).horizontalAdvance(QString::number(want.size())),
              twipsToPixelsX(g->ColWidth(0)));
    // Six final columns need 7 rows with the header and are padded to 19; 38760 of them need 38761
    // and get no padding.
    const int rows = std::max<int>(19, 1 + static_cast<int>(want.size()));
    ASSERT_EQ(g->Rows(), rows);
    for (size_t r = 0; r < want.size(); ++r)
      for (int col = 0; col <= c.k; ++col)
        ASSERT_EQ(g->TextMatrix(static_cast<int>(r) + 1, col), want[r][col]) << "row " << r + 1;
    for (int r = 1 + static_cast<int>(want.size()); r < rows; ++r)
      for (int col = 0; col <= c.k; ++col) EXPECT_EQ(g->TextMatrix(r, col), "") << r;
    // The next case needs a new view, since one left open would go on showing this system.
    close(windows::Visualizza);
  }
}

TEST_F(VisualizzaTest, PadsToNineteenRowsAndNoFurther) {
  struct Case {
    int finals;
    int rows;
  };
  // 21 pairs chosen by hand, the first `finals` of them final.
  for (const Case c : {Case{0, 19}, Case{18, 19}, Case{19, 20}}) {
    std::vector<HandColumn> columns;
    // Column i holds i + 1 and i + 2, from 1-2 up to 21-22. The dropped ones stay in the store, so
    // a view that counted records instead of final columns would show 22 rows in each case.
    for (int i = 0; i < 21; ++i) columns.push_back({{i + 1, i + 2}, i < c.finals});
    byHand(SystemKind::ReducedN1, {}, columns);
    FlexGrid* g = openView();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Rows(), c.rows) << c.finals;
    // Row 18 is the last of the 19. It is blank with no final column and filled exactly by the
    // eighteenth.
    EXPECT_EQ(g->TextMatrix(18, 0), c.finals >= 18 ? "18" : "");
    close(windows::Visualizza);
  }
}

TEST_F(VisualizzaTest, AnOpenViewKeepsItsColumnsUntilReopenedAndShowsAnOpenedFileAsSaved) {
  conditioned({1, 2, 3, 4, 5}, 3, 1);  // reduced: dropped records in the store
  FlexGrid* before = openView();
  ASSERT_NE(before, nullptr);
  // The texts are copied out because the grid does not survive the close that follows.
  const auto saved = gridTexts(*before);
  close(windows::Visualizza);

  saveAndReopen([&] { conditioned({10, 11, 12, 13, 14, 15}, 4, 0); });
  // Opened while no view was open: the view shows the opened system as it was saved.
  EXPECT_EQ(gridTexts(*openView()), saved);
  close(windows::Visualizza);

  // A view left open while a system file is opened keeps what it showed.
  conditioned({10, 11, 12, 13, 14, 15}, 4, 0);
  FlexGrid* left = openView();
  const auto shown = gridTexts(*left);
  saveAndReopen([&] { conditioned({1, 2, 3, 4, 5}, 2, 0); });
  // The file has just brought back the system the view was opened on, so a view reading the store
  // live would still look right. With the first number changed from 10 to 41 it would be found
  // out.
  state->current().ArchivioColonne[1].Numeri[1] = 41;  // even the store's own records change
  EXPECT_EQ(openView(), left) << "opening an open view brings it to the front";
  EXPECT_EQ(gridTexts(*left), shown);
}

}  // namespace
}  // namespace kp::test
