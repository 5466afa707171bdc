#pragma once
// "Skips and Hits of doubles": per double, its skip and its hits over the archive.
#include "statistics/skips/windows/set_skips_form.h"

namespace kp {

class RitAmbi : public SetSkipsForm {
  Q_OBJECT
 public:
  explicit RitAmbi(Drawings& drawings, QWidget* parent = nullptr);

 protected:
  // The 861 rows, "-1" for a double never drawn.
  std::vector<skips::SetSkipRow> rows(std::span<const NumeriEstrazione> archive) override;
};

}  // namespace kp
