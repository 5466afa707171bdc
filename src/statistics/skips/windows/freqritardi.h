#pragma once
// "Frequency of skips": at which skip each number came out in the newest drawings.
#include "statistics/skips/windows/analytical_table.h"

namespace kp {

class freqritardi : public AnalyticalTable {
  Q_OBJECT
 public:
  explicit freqritardi(Drawings& drawings, QWidget* parent = nullptr);

  // Walks the whole archive from the oldest drawing and counts, over the newest
  // UltimeEstrazioni + 1, the skips at which each number came out: 32 rows, 0 .. 30 and "30+".
  void calcola() { compute(); }

 protected:
  void fillRows(std::span<const NumeriEstrazione> archive) override;
};

}  // namespace kp
