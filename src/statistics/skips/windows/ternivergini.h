#pragma once
// "Skip and Hits of trebles": per treble, its skip and its hits over the archive.
#include "statistics/skips/windows/set_skips_form.h"

namespace kp {

class TerniVergini : public SetSkipsForm {
  Q_OBJECT
 public:
  explicit TerniVergini(Drawings& drawings, QWidget* parent = nullptr);

 protected:
  // The 11,480 rows, "Never" for a treble never drawn; the bar then follows the rows over their
  // first numbers.
  std::vector<skips::SetSkipRow> rows(std::span<const NumeriEstrazione> archive) override;
};

}  // namespace kp
