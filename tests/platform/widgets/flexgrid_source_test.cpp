// Rows a grid reads from a source of its window's own.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "platform/widgets/flexgrid.h"

namespace kp {
namespace {

// Row r reads "r:c" in column c; it counts how often the grid asked.
class CountingRows : public FlexGridRowSource {
 public:
  explicit CountingRows(int rows) : rows_(rows) {}
  int rowCount() const override { return rows_; }
  QString text(int row, int col) const override {
    ++reads;
    return QString("%1:%2").arg(row).arg(col);
  }
  mutable int reads = 0;

 private:
  int rows_;
};

// A header row of its own and a million rows from the source.
class SourcedGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, "Col.");
    grid.setTextMatrix(0, 1, "1°");
    grid.setRowSource(source);
  }
  FlexGrid grid;
  std::shared_ptr<CountingRows> source = std::make_shared<CountingRows>(1000000);
};

TEST_F(SourcedGrid, RowsAndTextsComeFromTheSourceAfterTheGridsOwn) {
  EXPECT_EQ(grid.Rows(), 1 + 1000000);
  EXPECT_EQ(grid.TextMatrix(0, 0), "Col.");  // the grid's own header row
  EXPECT_EQ(grid.TextMatrix(1, 0), "0:0");
  EXPECT_EQ(grid.TextMatrix(1000000, 2), "999999:2");
  EXPECT_EQ(grid.TextMatrix(1000001, 0), "");  // past the source
  EXPECT_EQ(grid.TextMatrix(5, 3), "");        // past the columns

  // What the view shows: every source row, read only for the cells it asks about.
  QApplication::processEvents();
  QAbstractItemModel* m = grid.model();
  EXPECT_EQ(m->rowCount(), 1000000);
  EXPECT_EQ(m->columnCount(), 2);
  EXPECT_EQ(m->data(m->index(41, 0)).toString(), "41:1");
  EXPECT_EQ(m->headerData(41, Qt::Vertical).toString(), "41:0");  // the fixed column
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "1°");
  EXPECT_LT(source->reads, 1000);
}

TEST_F(SourcedGrid, KeepsNoCopyOfTheSourcesRows) {
  FlexGrid small;
  small.setCols(3);
  small.setRows(1);
  EXPECT_LT(grid.bytesUsed(), small.bytesUsed() + 1024);
}

TEST_F(SourcedGrid, SourceRowsTakeNoWritesAndDoNotSort) {
  grid.setTextMatrix(3, 1, "x");
  grid.setNumber(3, 2, 7);
  grid.setCellBackColor(3, 1, Qt::red);
  grid.setCol(1);
  grid.sortDescending();
  EXPECT_EQ(grid.TextMatrix(3, 1), "2:1");
  EXPECT_EQ(grid.TextMatrix(3, 2), "2:2");
  EXPECT_EQ(grid.Rows(), 1000001);
}

TEST_F(SourcedGrid, SetRowsOrANullSourceGoesBackToTheGridsOwnRows) {
  grid.setRows(3);
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(1, 0), "");
  EXPECT_EQ(grid.TextMatrix(0, 0), "Col.");

  grid.setRows(1);
  grid.setRowSource(std::make_shared<CountingRows>(5));
  EXPECT_EQ(grid.Rows(), 6);
  grid.setRowSource(nullptr);
  EXPECT_EQ(grid.Rows(), 1);
  QApplication::processEvents();
  EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST_F(SourcedGrid, ANewSourceReplacesTheRowsShown) {
  QApplication::processEvents();
  grid.setRowSource(std::make_shared<CountingRows>(2));
  QApplication::processEvents();
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.model()->rowCount(), 2);
  EXPECT_EQ(grid.TextMatrix(2, 1), "1:1");
}

}  // namespace
}  // namespace kp
