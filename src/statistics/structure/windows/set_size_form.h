#pragma once
// What the seven set-size statistics windows share: the set-size combo `Gruppo` and its dispatch
// to the five compute procedures, the load step that computes "Set of six" before the window
// first shows, the writing of skip and hit rows, the sort buttons, "Close" and Enter in the
// combos. Each window adds its controls, the layout of its grids and its computation. The bar
// stays full while the rows are written and returns to 0 after them; each row written becomes
// its grid's current row.
#include <memory>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/widgets/childform.h"
#include "statistics/structure/set_statistics.h"
#include "statistics/structure/windows/form_look.h"

class QComboBox;

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class SetSizeForm : public ChildForm {
  Q_OBJECT
 public:
  ~SetSizeForm() override;

  // Lays out the grids, then chooses "Set of six", which computes it.
  void Form_Load() override;

  // Click of `Gruppo`: every grid back to its header row, then the chosen size's procedure,
  // then the bar back to 0. Public so that the benchmark can time a choice.
  void Gruppo_Click();

  // The compute procedures of sets of two to six: one walk over the archive, rows appended.
  void Calcola2() { compute(2); }
  void Calcola3() { compute(3); }
  void Calcola4() { compute(4); }
  void Calcola5() { compute(5); }
  void calcola() { compute(6); }

  QComboBox* Gruppo = nullptr;

 protected:
  // The width and height are those of the client area the controls were designed in.
  SetSizeForm(Drawings& drawings, const QString& className, const QString& caption,
              int widthTwips, int heightTwips);

  // Takes the window's control table, which holds `Gruppo`; `close` names its "Close" button.
  void setControls(std::unique_ptr<FormControls> controls, const char* close);
  const FormControls& controls() const { return *controls_; }
  // The combos in the order Enter walks them, and the button the last one leads to.
  void setEnterOrder(std::vector<QWidget*> inputs, QWidget* mainButton);

  virtual void layOutGrids() = 0;
  virtual void compute(int k) = 0;

  // The drawings' numbers, oldest first, as the computations take them.
  std::vector<NumeriEstrazione> archive() const;
  static int32_t limiteFrequenza();

  // Three columns, header and cells centre-top; column 0 `width0` twips wide and headed
  // `header`, "Skips" and "Hits" 1000 twips.
  static void layOutSkipHitGrid(FlexGrid& grid, const char* header, int width0);
  static void writeRows(FlexGrid& grid, const SkipHitRows& rows);
  // One row appended (texts of columns 0.. in order), made the current row.
  static void writeRow(FlexGrid& grid, const std::vector<QString>& texts);
  // A sort button: `col` becomes the grid's current column, then the generic sort.
  void connectSort(const char* button, FlexGrid& grid, int col, bool ascending);

  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
  std::vector<QWidget*> enterOrder_;
  QWidget* mainButton_ = nullptr;
};

}  // namespace kp
