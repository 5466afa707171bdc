#pragma once
// "Formulas": every formula of k numbers over the blocks of the steps 6, 7 and 14, with its skip
// and hits over the k-subsets, one grid per step, each sorted on the column its combo names.
#include "statistics/structure/formulas.h"
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class Formule : public SetSizeForm {
  Q_OBJECT
 public:
  explicit Formule(Drawings& drawings);
  ~Formule() override;

  // The three "Sort" buttons: descending on the column chosen in the grid's combo.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  FlexGrid* Griglia6 = nullptr;
  FlexGrid* Griglia7 = nullptr;
  FlexGrid* Griglia14 = nullptr;
  QComboBox* Colonna6 = nullptr;
  QComboBox* Colonna7 = nullptr;
  QComboBox* Colonna14 = nullptr;

 protected:
  void layOutGrids() override;
  void compute(int k) override;

 private:
  static void writeFormulaGrid(FlexGrid& grid, const FormulaGrid& formulas);
};

}  // namespace kp
