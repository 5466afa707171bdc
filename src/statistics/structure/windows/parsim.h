#pragma once
// "Parallelism and Simmetry": side by side, the skips and hits of the number of pairs 21 apart
// and of the number of pairs adding up to 43 in the k-subsets.
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class PARSIM : public SetSizeForm {
  Q_OBJECT
 public:
  explicit PARSIM(Drawings& drawings);
  ~PARSIM() override;

  FlexGrid* Griglia = nullptr;   // parallel pairs
  FlexGrid* Griglia2 = nullptr;  // symmetric pairs

 protected:
  void layOutGrids() override;
  void compute(int k) override;
};

}  // namespace kp
