#pragma once
// "Sequence of skips": the running skip of every number at each of the newest drawings.
#include "statistics/skips/windows/analytical_table.h"

namespace kp {

class Sequenza : public AnalyticalTable {
  Q_OBJECT
 public:
  explicit Sequenza(Drawings& drawings, QWidget* parent = nullptr);

  // Walks the whole archive from the oldest drawing and writes the rows of the newest
  // UltimeEstrazioni + 1.
  void Calcola2() { compute(); }

 protected:
  void fillRows(std::span<const NumeriEstrazione> archive) override;
};

}  // namespace kp
