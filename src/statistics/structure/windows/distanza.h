#pragma once
// "Minimum distance": the skips and hits of each smallest difference between two numbers of the
// k-subsets, with sorts by distance, skips and hits.
#include "statistics/structure/windows/set_size_form.h"

namespace kp {

class Distanza : public SetSizeForm {
  Q_OBJECT
 public:
  explicit Distanza(Drawings& drawings);
  ~Distanza() override;

  FlexGrid* Griglia = nullptr;

 protected:
  void layOutGrids() override;
  void compute(int k) override;
};

}  // namespace kp
