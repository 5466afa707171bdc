#pragma once
// "Sums": the skips and hits of the sums of the k-subsets, grouped in intervals whose width the
// user changes without the archive being read again.
#include "statistics/structure/sums.h"
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class FocusSelectEdit;

class somme : public SetSizeForm {
  Q_OBJECT
 public:
  explicit somme(Drawings& drawings);
  ~somme() override;

  // Click of "Compute", and Enter in `Inter`: the last walk's rows again, with the typed width.
  void Command5_Click();
  // Writes the width into `Inter` and one row per whole interval of the last walk's tables.
  void Visualizza(int w);

  FlexGrid* Griglia = nullptr;
  FocusSelectEdit* Inter = nullptr;

 protected:
  void layOutGrids() override;
  void compute(int k) override;

 private:
  SumsTables tabelle_;  // the last walk's, for as long as the window is open
};

}  // namespace kp
