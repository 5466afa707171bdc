#pragma once
// "Even - Odd numbers": the skips and hits of each even/odd composition of the k-subsets.
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class paridispari : public SetSizeForm {
  Q_OBJECT
 public:
  explicit paridispari(Drawings& drawings);
  ~paridispari() override;

  FlexGrid* Griglia = nullptr;

 protected:
  void layOutGrids() override;
  void compute(int k) override;
};

}  // namespace kp
