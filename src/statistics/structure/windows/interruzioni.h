#pragma once
// "Even - Odd breaks": the skips and hits of each number of parity breaks between neighbours of
// the k-subsets, in the drawings' stored order.
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class interruzioni : public SetSizeForm {
  Q_OBJECT
 public:
  explicit interruzioni(Drawings& drawings);
  ~interruzioni() override;

  FlexGrid* Griglia = nullptr;

 protected:
  void layOutGrids() override;
  void compute(int k) override;
};

}  // namespace kp
