/*
 * Exercises the grid through its own calls, through the model and headers its view draws from, and
 * through synthetic mouse and key events. Grid coordinates count the fixed rows and columns while
 * model indexes leave them out, so with one fixed row grid row 2 is model row 1. Changes reach the
 * view from the event loop, which is why processEvents comes before checks on headers, scrolling
 * or pixels. Sorting works on the current column, so setCol comes before each sort.
 */
#include "platform/widgets/flexgrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "platform/widgets/units.h"

namespace kp {
namespace {

// `held` is the button state after the event, as Qt defines it: left for a press, none for a
// release. sendEvent delivers at once, so the event can live on the stack.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
  QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void press(QWidget* w, QPoint p) { mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton); }
void release(QWidget* w, QPoint p) { mouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton); }
// No button causes a move, but the left one is reported as held; that makes it a drag and not a
// hover.
void dragTo(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Column `col` of the data rows, top to bottom.
std::vector<QString> column(const FlexGrid& g, int col) {
  std::vector<QString> out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

// A grid with a header row and the given data rows (texts of columns 0..).
void fill(FlexGrid& g, const std::vector<std::vector<QString>>& rows, int cols) {
  g.setCols(cols);
  g.setFixedRows(1);
  g.setFixedCols(0);
  // Cutting to the header first means the rows added next are the only data rows, numbered from 1.
  g.setRows(1);
  for (const auto& r : rows) g.addRow(r);
}

// The first current cell is (1, 1), the first data cell, not a cell of the fixed row or column.
TEST(FlexGrid, StartsLikeTheDesignGrid) {
  FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGrid, TextAndNumbersReadBackAsWritten) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(4);
  // Texts that would change if kept as an int and printed again, such as "07", "+3", " 5" and
  // "-0", must come back letter for letter. 2147483647 and -2147483648 are the limits of a 32-bit
  // int, and 2147483648 is one past them.
  const std::vector<QString> texts = {"7", "-1", "0", "07", "+3", " 5", "3.5", "Never", "",
                                      "2147483647", "-2147483648", "2147483648", "-0"};
  for (const QString& t : texts) {
    g.setTextMatrix(2, 1, t);
    EXPECT_EQ(g.TextMatrix(2, 1), t) << t.toStdString();
  }
  g.setNumber(3, 2, -42);
  EXPECT_EQ(g.TextMatrix(3, 2), "-42");
  g.setNumber(0, 0, 12);  // fixed cells hold texts and numbers too
  EXPECT_EQ(g.TextMatrix(0, 0), "12");
  EXPECT_EQ(g.TextMatrix(1, 0), "");  // never written
}

TEST(FlexGrid, OutsideTheGridReadsEmptyAndWritesNothing) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(2);
  // Row 5, column 9 and row -1 all lie outside this 2 by 2 grid; a write there must not make it
  // grow.
  g.setTextMatrix(5, 0, "x");
  g.setNumber(0, 9, 3);
  g.setCellBackColor(-1, 0, Qt::red);
  EXPECT_EQ(g.TextMatrix(5, 0), "");
  EXPECT_EQ(g.TextMatrix(-1, -1), "");
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
}

TEST(FlexGrid, AddRowAppendsTextsInColumnOrder) {
  FlexGrid g;
  // The short row "b" leaves its second cell empty, and the third text of row "c" has no column
  // and is dropped.
  fill(g, {{"a", "1"}, {"b"}, {"c", "3", "ignored"}}, 2);
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"a", "b", "c"}));
  EXPECT_EQ(column(g, 1), (std::vector<QString>{"1", "", "3"}));
  // addRow returns the new row's grid index: rows 0 to 3 exist, so this one is 4.
  EXPECT_EQ(g.addRow({"d"}), 4);
}

TEST(FlexGrid, ShrinkingDropsRowsWithTheirColoursAndGrowingAddsEmptyOnes) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.setRows(4);
  g.setTextMatrix(0, 0, "Header");
  for (int r = 1; r < 4; ++r) {
    g.setNumber(r, 0, r * 10);
    g.setCellBackColor(r, 1, Qt::yellow);
  }
  // Rows 2 and 3 go and row 1 stays with its 10 and its yellow cell. Growing back to 4 must not
  // bring old numbers or colours back.
  g.setRows(2);
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(0, 0), "Header");
  EXPECT_EQ(g.TextMatrix(1, 0), "10");
  EXPECT_EQ(g.CellBackColor(1, 1), QColor(Qt::yellow));
  g.setRows(4);
  EXPECT_EQ(g.TextMatrix(2, 0), "");
  EXPECT_EQ(g.TextMatrix(3, 0), "");
  EXPECT_EQ(g.CellBackColor(2, 1), QColor(Qt::white));
  EXPECT_EQ(g.CellBackColor(3, 1), QColor(Qt::white));

  // The same holds for columns: cell (1, 1) was yellow, and dropping column 1 must forget that.
  g.setCols(1);
  g.setCols(2);
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.CellBackColor(1, 1), QColor(Qt::white));
}

TEST(FlexGrid, CutToTheHeaderRowKeepsTheHeader) {
  FlexGrid g;
  fill(g, {{"1"}, {"2"}}, 1);
  g.setTextMatrix(0, 0, "Numbers");
  g.setRows(1);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "Numbers");
  EXPECT_EQ(g.Row(), 0);  // the header is then the selected row
  EXPECT_EQ(g.RowSel(), 0);
}

// `cells` is the key column from top to bottom before sorting. `name` becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores; PrintTo makes failures
// show it in place of raw bytes.
struct SortCase {
  const char* name;
  std::vector<QString> cells;
  bool descending;
  std::vector<QString> expected;
  friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class FlexGridSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(FlexGridSort, SortsWholeRowsOnTheCurrentColumn) {
  const SortCase& c = GetParam();
  FlexGrid g;
  std::vector<std::vector<QString>> rows;
  // Column 0 keeps each key's original position, so the check after the sort can tell whether
  // whole rows moved.
  for (size_t i = 0; i < c.cells.size(); ++i) rows.push_back({QString::number(i), c.cells[i]});
  fill(g, rows, 2);
  g.setTextMatrix(0, 0, "Pos");
  g.setTextMatrix(0, 1, "Key");
  g.setCol(1);
  if (c.descending) g.sortDescending();
  else g.sortAscending();

  EXPECT_EQ(column(g, 1), c.expected);
  // Rows move whole: each row's position cell still names its original key.
  for (int r = 1; r < g.Rows(); ++r)
    EXPECT_EQ(c.cells[size_t(g.TextMatrix(r, 0).toInt())], g.TextMatrix(r, 1));
  EXPECT_EQ(g.TextMatrix(0, 0), "Pos");
  EXPECT_EQ(g.TextMatrix(0, 1), "Key");
}

// Numbers compare by value and come before texts, and descending turns the whole order round. "07"
// counts as 7, so it lands between "2.5" and "10" yet keeps its zero. An empty cell is a text: "",
// "3", "x" sorts to "3", "", "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexGridSort,
    ::testing::Values(
        SortCase{"NumbersByValueNotByText", {"10", "9", "-1", "100", "0"}, false,
                 {"-1", "0", "9", "10", "100"}},
        SortCase{"DescendingPutsNeverDrawnLast", {"3", "-1", "12", "0"}, true,
                 {"12", "3", "0", "-1"}},
        SortCase{"DecimalsAndPaddedNumbersAreNumbers", {"2.5", "07", "10", "-0.5"}, false,
                 {"-0.5", "2.5", "07", "10"}},
        SortCase{"NumbersBeforeTexts", {"Never", "5", "abc", "1"}, false,
                 {"1", "5", "Never", "abc"}},
        SortCase{"DescendingReversesTheWholeOrder", {"Never", "5", "abc", "1"}, true,
                 {"abc", "Never", "5", "1"}},
        SortCase{"EmptyCellIsAText", {"", "3", "x"}, false, {"3", "", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlexGrid, SortKeepsTheOrderOfEqualKeys) {
  FlexGrid g;
  fill(g, {{"a", "2"}, {"b", "1"}, {"c", "2"}, {"d", "1"}, {"e", "2"}}, 2);
  g.setCol(1);
  // Equal keys keep their order in both directions: a, c and e all hold 2 and stay in that order,
  // so descending is not simply ascending read backwards.
  g.sortDescending();
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"a", "c", "e", "b", "d"}));
  g.sortAscending();
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"b", "d", "a", "c", "e"}));
}

TEST(FlexGrid, SortOnTheFixedColumnRestoresTheFirstOrder) {
  FlexGrid g;
  g.setCols(3);
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setRows(1);
  g.setTextMatrix(0, 0, "Numbers");
  for (int n = 1; n <= 42; ++n) {
    const int r = g.addRow({});
    g.setNumber(r, 0, n);
    // Gives values from -1 to 9 with many repeats: n = 1 gives 7 - 1 = 6, n = 3 gives 10 - 1 = 9,
    // n = 11 gives -1. Sorted descending, row 3 therefore comes before row 1.
    g.setNumber(r, 1, (n * 7) % 11 - 1);
  }
  g.setCol(1);
  g.sortDescending();
  // Proves that the first sort moved something; otherwise the restored order below would show
  // nothing.
  ASSERT_NE(g.TextMatrix(1, 0), "1");
  // A fixed column can be the sort key too. It must compare as numbers, since as texts 10 would
  // come before 2.
  g.setCol(0);
  g.sortAscending();
  for (int n = 1; n <= 42; ++n) EXPECT_EQ(g.TextMatrix(n, 0), QString::number(n));
  EXPECT_EQ(g.TextMatrix(0, 0), "Numbers");
}

TEST(FlexGrid, ColoursMoveWithTheirRowsWhenSorting) {
  FlexGrid g;
  fill(g, {{"3"}, {"1"}, {"2"}}, 1);
  g.setCellBackColor(1, 0, Qt::yellow);  // the row holding 3
  g.setCol(0);
  g.sortAscending();
  EXPECT_EQ(g.TextMatrix(3, 0), "3");
  EXPECT_EQ(g.CellBackColor(3, 0), QColor(Qt::yellow));
  EXPECT_EQ(g.CellBackColor(1, 0), QColor(Qt::white));
}

TEST(FlexGrid, CellColoursAndTheirDefaults) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(3);
  EXPECT_EQ(g.CellBackColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(g.CellBackColor(0, 1), vbColor(0x8000000F));  // fixed cells: button face
  EXPECT_EQ(g.CellBackColor(1, 0), vbColor(0x8000000F));
  // The lowest byte is red: 0x0080FFFF holds blue 0x80, green 0xFF and red 0xFF, hence (255, 255,
  // 128).
  g.setCellBackColor(2, 2, vbColor(0x0080FFFF));
  EXPECT_EQ(g.CellBackColor(2, 2), QColor(255, 255, 128));
  // An invalid colour removes the cell's own, so the default white shows again.
  g.setCellBackColor(2, 2, QColor());
  EXPECT_EQ(g.CellBackColor(2, 2), QColor(Qt::white));

  // The view shows them once the event loop has run.
  g.setCellBackColor(1, 1, Qt::red);
  QCoreApplication::processEvents();
  // With one fixed row and one fixed column, model cell (0, 0) is grid cell (1, 1).
  const QModelIndex i = g.model()->index(0, 0);
  EXPECT_EQ(g.model()->data(i, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
}

TEST(FlexGrid, ColumnWidthsInTwipsAndAlignments) {
  FlexGrid g;
  g.setCols(3);
  g.setFixedCols(0);
  g.setRows(2);
  g.setColWidth(0, 1300);
  g.setColWidth(1, 450);
  EXPECT_EQ(g.ColWidth(0), 1300);
  EXPECT_EQ(g.ColWidth(1), 450);
  // The checks below read these codes back as centre for 3, right for 7 and left for 1; the mask
  // leaves out the vertical part.
  g.setColAlignment(0, 3);
  g.setColAlignment(1, 7);
  g.setColAlignment(2, 1);
  QCoreApplication::processEvents();
  // ColWidth returns the twips as set, while the header works in pixels, so the expected size goes
  // through the conversion.
  EXPECT_EQ(g.horizontalHeader()->sectionSize(0), twipsToPixelsX(1300));
  EXPECT_EQ(g.horizontalHeader()->sectionSize(1), twipsToPixelsX(450));
  auto align = [&](int c) {
    return Qt::Alignment(g.model()->data(g.model()->index(0, c), Qt::TextAlignmentRole).toInt());
  };
  EXPECT_EQ(align(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(align(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(align(2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(FlexGrid, FixedRowAndColumnAreTheHeaders) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(3);
  // Cell (0, 1) becomes horizontal header section 0, (2, 0) vertical header section 1, and (2, 1)
  // body cell (1, 0).
  g.setTextMatrix(0, 1, "Skips");
  g.setTextMatrix(2, 0, "7");
  g.setTextMatrix(2, 1, "cell");
  QCoreApplication::processEvents();
  // Data rows and columns only in the body; the fixed ones in the headers.
  EXPECT_EQ(g.model()->rowCount(), 2);
  EXPECT_EQ(g.model()->columnCount(), 2);
  EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Skips");
  EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), "7");
  EXPECT_EQ(g.model()->data(g.model()->index(1, 0)).toString(), "cell");

  // Without a fixed column, column 0 joins the body, which then has three columns, and the
  // vertical header has nothing to show.
  g.setFixedCols(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.model()->columnCount(), 3);
  EXPECT_TRUE(g.verticalHeader()->isHidden());
  EXPECT_FALSE(g.horizontalHeader()->isHidden());
}

TEST(FlexGrid, ClickSetsRowAndColAndDragSetsTheSelectionEnd) {
  FlexGrid g;
  g.setCols(3);
  g.setFixedCols(0);
  g.setRows(6);
  g.resize(400, 300);
  // The grid must be shown and laid out before visualRect gives positions that a click can hit.
  g.show();
  QCoreApplication::processEvents();
  int clickedRow = -1, clickedCol = -1;
  QObject::connect(&g, &FlexGrid::cellClicked, [&](int r, int c) {
    clickedRow = r;
    clickedCol = c;
  });
  const QPoint p1 = g.visualRect(g.model()->index(1, 1)).center();  // grid row 2, column 1
  const QPoint p2 = g.visualRect(g.model()->index(3, 2)).center();  // grid row 4, column 2
  // Mouse events go to the viewport, whose coordinates visualRect uses, not to the grid widget.
  press(g.viewport(), p1);
  release(g.viewport(), p1);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.RowSel(), 2);
  EXPECT_EQ(clickedRow, 2);
  EXPECT_EQ(clickedCol, 1);

  // The press fixes the current cell at row 2; the drag moves only the other end of the selection,
  // to row 4 and column 2.
  press(g.viewport(), p1);
  dragTo(g.viewport(), p2);
  release(g.viewport(), p2);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_EQ(g.ColSel(), 2);

  g.setRow(5);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.RowSel(), 5);  // setting the current cell collapses the selection
}

TEST(FlexGrid, NewLastRowAsCurrentRow) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(1);
  // Five rounds take the grid from 1 row to 6, so the last current row is 5, which is model row 4.
  // Cutting to 3 rows then pulls the current row back to 2.
  for (int i = 0; i < 5; ++i) {
    g.setRows(g.Rows() + 1);
    g.setRow(g.Rows() - 1);
  }
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.RowSel(), 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.selectionModel()->currentIndex().row(), 4);
  g.setRows(3);
  EXPECT_EQ(g.Row(), 2);
}

TEST(FlexGrid, CurrentRowSetInCodeDoesNotScrollTheGrid) {
  FlexGrid g;
  g.resize(300, 200);
  g.show();
  g.setCols(2);
  g.setRows(1);
  // Each new last row becomes current, far beyond what 200 pixels can show, yet the view must stay
  // at the top.
  for (int i = 0; i < 300; ++i) {
    g.setRows(g.Rows() + 1);
    g.setRow(g.Rows() - 1);
    g.setNumber(g.Rows() - 1, 1, i);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(g.verticalScrollBar()->value(), 0);
  EXPECT_EQ(g.indexAt(QPoint(5, 5)).row(), 0);
}

TEST(FlexGrid, SeveralFixedRowsStayOnTopAndNeverSort) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.setFixedRows(2);
  g.setRows(2);
  g.setTextMatrix(0, 0, "9");
  g.setTextMatrix(1, 0, "Title");
  // addRow returns the index of the row it made, so each number lands in its own new row after the
  // two fixed ones.
  for (int v : {5, 1, 3}) g.setNumber(g.addRow({}), 0, v);
  g.setCol(0);
  g.sortAscending();
  EXPECT_EQ(g.TextMatrix(0, 0), "9");
  EXPECT_EQ(g.TextMatrix(1, 0), "Title");
  EXPECT_EQ(column(g, 0), (std::vector<QString>{"1", "3", "5"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(g.model()->rowCount(), 3);
  // Several fixed rows share one horizontal header: their texts are joined by a line break and its
  // height is that of two rows.
  EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "9\nTitle");
  EXPECT_EQ(g.horizontalHeader()->height(), 2 * g.verticalHeader()->defaultSectionSize());
}

TEST(FlexGrid, AColumnViewOfAMillionRowsStaysCompact) {
  constexpr int kRows = 1344905;
  FlexGrid g;
  g.setCols(7);
  g.setRows(1 + kRows);
  for (int r = 1; r <= kRows; ++r) {
    g.setNumber(r, 0, r);
    for (int c = 1; c < 7; ++c) g.setNumber(r, c, (r + c) % 42 + 1);
  }
  QCoreApplication::processEvents();
  // An average over data rows of seven numbers each: staying under 200 bytes a row leaves less
  // than 29 bytes a cell.
  EXPECT_LT(g.bytesUsed() / kRows, 200u);
  EXPECT_EQ(g.TextMatrix(kRows, 0), QString::number(kRows));
  EXPECT_EQ(g.model()->rowCount(), kRows);
}

TEST(FlexGrid, RepeatedRefillsDoNotGrowTheTextStore) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.setRows(1);
  size_t afterFirst = 0;
  // Each round writes 10000 texts not used before, "d0-0" then "d1-0", after dropping the old
  // rows. If dropped texts were kept, five rounds would need far more than the allowed twice the
  // first.
  for (int round = 0; round < 5; ++round) {
    g.setRows(1);
    for (int i = 0; i < 10000; ++i)
      g.addRow({QString("d%1-%2").arg(round).arg(i), QString::number(i)});
    if (round == 0) afterFirst = g.bytesUsed();
  }
  EXPECT_LT(g.bytesUsed(), afterFirst * 2);
}

void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, k, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent up(QEvent::KeyRelease, k, mods);
  QApplication::sendEvent(w, &up);
}

TEST(FlexGrid, TabLeavesTheGridAndArrowsMoveWithinIt) {
  QWidget window;
  // Qt's default Tab order follows creation order, so the grid must be made between the two
  // buttons.
  auto* before = new QPushButton("Before", &window);
  auto* g = new FlexGrid(&window);
  auto* after = new QPushButton("After", &window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(before);
  layout->addWidget(g);
  layout->addWidget(after);
  g->setCols(3);
  g->setRows(6);
  window.resize(300, 300);
  window.show();
  // QApplication::focusWidget() needs an active window; without one the focus checks have nothing
  // to look at.
  window.activateWindow();
  QApplication::processEvents();
  g->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), g);

  g->setRow(2);
  g->setCol(1);
  QApplication::processEvents();
  key(g, Qt::Key_Down);
  key(g, Qt::Key_Right);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 2);

  key(g, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  EXPECT_EQ(g->Row(), 3) << "Tab moved no cell";
  g->setFocus(Qt::TabFocusReason);
  // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift still held.
  key(g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
}

// The lowest and highest rows of `image` inside `r` holding a pixel darker than the background.
std::pair<int, int> inkRows(const QImage& image, const QRect& r) {
  // Both stay -1 when nothing dark is found, so callers can tell an empty area from ink in the top
  // row.
  int top = -1, bottom = -1;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) {
        // The first dark row sets `top` and each later one moves `bottom` down; one dark pixel
        // settles a row, so the scan skips the rest of it.
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return {top, bottom};
}

TEST(FlexGrid, TheFixedColumnSharesTheBaselineOfItsRow) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(4);
  for (int c = 0; c < 3; ++c) {
    g.setColWidth(c, 900);
    g.setColAlignment(c, FlexGrid::AlignCentreTop);
  }
  // Every cell shows the same "18" with the same alignment, so any difference in the ink rows
  // comes from how the fixed column is drawn.
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.setNumber(r, c, 18);
  g.resize(260, 160);
  g.show();
  QCoreApplication::processEvents();
  const QImage image = g.grab().toImage();
  for (int r = 2; r < 4; ++r) {  // row 1 holds the current cell, drawn selected
    SCOPED_TRACE(r);
    // visualRect counts from the viewport, but the picture is of the whole grid, so the viewport's
    // offset is added.
    const QRect body = g.visualRect(g.model()->index(r - 1, 0)).translated(g.viewport()->pos());
    const QRect fixed(g.verticalHeader()->x(), body.y(), g.verticalHeader()->width(), body.height());
    // The inset keeps cell borders and grid lines from being taken for ink.
    const auto inFixed = inkRows(image, fixed.adjusted(2, 1, -2, -2));
    const auto inBody = inkRows(image, body.adjusted(2, 1, -2, -2));
    // Without this, two blank cells would both give (-1, -1) and pass as equal.
    ASSERT_GE(inBody.first, 0);
    EXPECT_EQ(inFixed, inBody);
  }
}

// The cell a fill leaves current shows only its focus mark; a range the user selects is
// highlighted.
TEST(FlexGrid, TheCurrentCellAloneIsNotDrawnAsASelection) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(5);
  for (int c = 0; c < 3; ++c) g.setColWidth(c, 900);
  g.resize(300, 200);
  g.show();
  g.setFocus();
  g.setRow(2);
  g.setCol(1);
  QCoreApplication::processEvents();
  // The cells are empty, so the centre pixel is pure background and no glyph can get in the way.
  auto centre = [&](int r, int c) {
    const QImage image = g.viewport()->grab().toImage();
    return image.pixelColor(g.visualRect(g.model()->index(r - 1, c - 1)).center());
  };
  const QColor highlight = g.palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_NE(centre(2, 1), highlight);
  EXPECT_NE(centre(3, 1), highlight);

  // Shift+Down leaves Row at 2 and moves RowSel to 3, which makes a range of two cells.
  key(&g, Qt::Key_Down, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  ASSERT_EQ(g.RowSel(), 3);
  EXPECT_EQ(centre(2, 1), highlight) << "the rest of a range the user selects";
}

TEST(FlexGrid, ARefillShowsTheTopRowsAndAddingRowsKeepsTheView) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.resize(300, 200);
  g.show();
  // The cut and all the additions happen before the event loop runs, so the view meets a refill as
  // one change.
  auto fillRows = [&](int n) {
    g.setRows(1);
    for (int i = 0; i < n; ++i) g.addRow({QString::number(i), "x"});
    QCoreApplication::processEvents();
  };
  fillRows(300);
  g.scrollToBottom();
  QCoreApplication::processEvents();
  const int scrolled = g.TopRow();
  // Makes sure the view really left the top; otherwise both checks below would hold without
  // proving anything.
  ASSERT_GT(scrolled, 200);

  g.addRow({"more", "x"});
  QCoreApplication::processEvents();
  EXPECT_EQ(g.TopRow(), scrolled) << "rows added at the bottom leave the view where it was";

  fillRows(300);
  // TopRow uses grid numbering, so 1 is the first row under the header.
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(g.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace kp
