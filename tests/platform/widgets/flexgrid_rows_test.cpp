/*
 * Checks row heights, which are set in twips, and line breaks inside cells. Grid calls count the
 * fixed header row, while the model and the vertical header leave it out, so grid row 2 is header
 * section 1. Heights reach the header once the event loop has run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"

namespace kp {
namespace {

TEST(FlexGridRows, HeightsSetInTwipsReadBackAndReachTheView) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.setRows(4);
  // Later heights are multiples of this measured default, so the test depends on no particular
  // size.
  const int normal = g.RowHeight(1);
  EXPECT_GT(normal, 0);
  EXPECT_EQ(g.RowHeight(0), normal);
  g.setRowHeight(2, normal * 4);
  EXPECT_EQ(g.RowHeight(2), normal * 4);
  EXPECT_EQ(g.RowHeight(3), normal);
  EXPECT_EQ(g.RowHeight(9), 0);  // no such row
  QApplication::processEvents();
  EXPECT_EQ(g.verticalHeader()->sectionSize(1), twipsToPixelsY(normal * 4));
  EXPECT_EQ(g.verticalHeader()->sectionSize(2), g.verticalHeader()->sectionSize(0));

  g.setRowHeight(2, 0);  // back to the default
  EXPECT_EQ(g.RowHeight(2), normal);
  QApplication::processEvents();
  EXPECT_EQ(g.verticalHeader()->sectionSize(1), g.verticalHeader()->sectionSize(0));
}

TEST(FlexGridRows, RemovedRowsTakeTheirHeightsAndNewOnesStartAtTheDefault) {
  FlexGrid g;
  g.setRows(4);
  const int normal = g.RowHeight(1);
  g.setRowHeight(3, normal * 2);
  // Cutting row 3 must discard its doubled height; the row 3 added next starts at the default
  // again.
  g.setRows(3);
  g.setRows(4);
  EXPECT_EQ(g.RowHeight(3), normal);
}

TEST(FlexGridRows, ACarriageReturnStartsANewLineInTheCellAndTheTextKeepsIt) {
  FlexGrid g;
  g.setCols(2);
  g.setFixedCols(0);
  g.setRows(2);
  g.setTextMatrix(1, 0, "1.2.\r3");
  EXPECT_EQ(g.TextMatrix(1, 0), "1.2.\r3");
  const QModelIndex cell = g.model()->index(0, 0);
  // The stored text keeps "\r", but the view is given "\n", which Qt breaks lines at.
  EXPECT_EQ(g.model()->data(cell, Qt::DisplayRole).toString(), "1.2.\n3");
  // In a taller row a top-aligned cell is drawn at the top; in a row of one line, in the middle.
  g.setColAlignment(0, FlexGrid::AlignCentreTop);
  auto vertical = [&] {
    return Qt::Alignment(g.model()->data(cell, Qt::TextAlignmentRole).toInt()) &
           Qt::AlignVertical_Mask;
  };
  EXPECT_EQ(vertical(), Qt::AlignVCenter);
  g.setRowHeight(1, g.RowHeight(1) * 2);
  EXPECT_EQ(vertical(), Qt::AlignTop);
}

}  // namespace
}  // namespace kp
