#pragma once
// "Drawing details": the newest drawings, newest first, each with its numbers in stored order and
// eleven structure properties of its own, in columns coloured by property.
#include <cstdint>
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class Dettaglio : public ChildForm {
  Q_OBJECT
 public:
  explicit Dettaglio(Drawings& drawings);
  ~Dettaglio() override;

  void Form_Load() override;
  bool maximisable() const override { return true; }

  // The fill: the newest UltimeEstrazioni drawings. Public so that the benchmark can time it.
  void calcola();
  // Click of "Compute", and Enter in `last`: the typed span, then the fill.
  void Command2_Click();

  // How many of the newest drawings the table lists.
  int32_t UltimeEstrazioni = 50;

  FlexGrid* Griglia = nullptr;
  FocusSelectEdit* last = nullptr;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
