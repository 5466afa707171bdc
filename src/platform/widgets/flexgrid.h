#pragma once
// The grid of the program's windows: a QTableView on a compact model of our own, with the
// operations the windows use. Rows and columns count the fixed ones, as the windows address them:
// row 0 is the header row when FixedRows is 1. A new grid has 2 rows, 2 columns, 1 fixed row and
// 1 fixed column, the shape every window's layout starts from. Tab leaves the grid for the next
// control; the arrow keys move within it.
#include <cstdint>
#include <memory>
#include <vector>

#include <QColor>
#include <QString>
#include <QTableView>

namespace kp {

class FlexGridModel;
class FlexGridHeader;

// Rows whose cells the grid reads from their owner when it draws them or is asked for them, so
// that a window can show a million rows without a copy of their texts in the grid.
class FlexGridRowSource {
 public:
  virtual ~FlexGridRowSource() = default;
  virtual int rowCount() const = 0;
  // Row 0 is the first row after the grid's own ones.
  virtual QString text(int row, int col) const = 0;
};

class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  int Rows() const;
  void setRows(int rows);  // new rows are empty; removed rows are gone with their colours
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const;
  void setFixedRows(int n);  // fixed rows stay in view at the top and never sort
  int FixedCols() const;
  void setFixedCols(int n);  // fixed columns stay in view at the left and look like headers

  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // Cheaper than text for the many cells that hold a whole number; reads back as its decimal text.
  void setNumber(int row, int col, int32_t value);
  // Appends one row (texts of columns 0.. in order, missing ones empty); returns its index.
  int addRow(const std::vector<QString>& texts);

  // Cell back colour; an invalid colour restores the default (white for cells, button face for
  // fixed cells).
  QColor CellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& c);
  void setCellForeColor(int row, int col, const QColor& c);
  void setCellFontBold(int row, int col, bool bold);
  // Default text colours of the cells and of the fixed cells (an invalid colour: the palette's).
  void setForeColor(const QColor& c);
  void setForeColorFixed(const QColor& c);

  // The grids' own small font (8.25 points) rather than the window's: rows 240 twips high,
  // the height the tables were laid out for.
  void useCompactFont();

  // Row heights in twips. A height stays with its row's place when rows are sorted; removing
  // rows drops theirs. In a row set taller than the default, cells are drawn at the top, centre
  // or bottom as their alignment says; a carriage return in a cell's text starts a new line.
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);  // 0 or less: the default height again

  int ColWidth(int col) const;  // twips
  void setColWidth(int col, int twips);
  // Column `col` at least `twips` wide, and wider where the grid's font needs more to show
  // every text it holds whole (each line of a cell, its margins and the grid line included).
  void fitColWidth(int col, int twips);
  // Column alignments by their codes 0..8 (left, centre, right, each top, centre, bottom); the
  // fixed-cell alignment applies to the fixed rows.
  static constexpr int AlignLeftCentre = 1;
  static constexpr int AlignCentreTop = 3;  // drawn centred: a cell is one line high
  static constexpr int AlignCentreCentre = 4;
  static constexpr int AlignRightCentre = 7;
  void setColAlignment(int col, int value);
  void setFixedAlignment(int col, int value);

  // Current cell and selection end (the row where the user's selection ends).
  int Row() const;
  void setRow(int row);
  int Col() const;
  void setCol(int col);
  int RowSel() const;
  int ColSel() const;
  // The uppermost data row in view.
  int TopRow() const;

  // Sorts the non-fixed rows as whole rows on column Col(): cells that read as numbers compare
  // as numbers, before texts; equal keys keep their order.
  void sortAscending();
  void sortDescending();

  // Rows*Cols of storage kept for tests and benchmarks (bytes held by the model).
  size_t bytesUsed() const;

  // The rows after the grid's own ones come from `source` (its row count is read now): Rows()
  // counts them and TextMatrix reads them; they take no texts, colours or sorting of their own.
  // setRows() or a null source leaves the grid with its own rows alone.
  void setRowSource(std::shared_ptr<const FlexGridRowSource> source);

 signals:
  void cellClicked(int row, int col);
  void cellDoubleClicked(int row, int col);

 private:
  friend class FlexGridModel;
  friend class FlexGridHeader;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void applyMetrics();  // row height from the font, header sizes, column widths
  void applyCurrent();  // the view's current cell from Row/Col
  void viewCurrentChanged(const QModelIndex& current);
  void sortRows(bool descending);
  void paintCorner(QWidget* corner);

  FlexGridModel* model_;
  FlexGridHeader* top_ = nullptr;
  FlexGridHeader* left_ = nullptr;
  QWidget* corner_ = nullptr;
  int rowHeight_ = 0;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  bool dragging_ = false;
  bool applying_ = false;
  bool toTop_ = false;  // cut to its fixed rows: the next fill shows from the top
};

}  // namespace kp
