#pragma once
// "Consecutive numbers and pairs": side by side, the skips and hits of the longest chain of
// consecutive neighbours and of the number of consecutive neighbour pairs of the k-subsets.
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class consecutivi : public SetSizeForm {
  Q_OBJECT
 public:
  explicit consecutivi(Drawings& drawings);
  ~consecutivi() override;

  FlexGrid* Griglia = nullptr;   // chains
  FlexGrid* Griglia2 = nullptr;  // pairs

 protected:
  void layOutGrids() override;
  void compute(int k) override;
};

}  // namespace kp
