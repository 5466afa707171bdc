#pragma once
// "Sequence of skips": the running skip of every number at each of the newest drawings.
#include <cstdint>
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class Sequenza : public ChildForm {
  Q_OBJECT
 public:
  explicit Sequenza(Drawings& drawings, QWidget* parent = nullptr);
  ~Sequenza() override;

  void Form_Load() override;
  // Walks the whole archive from the oldest drawing and writes the rows of the newest
  // UltimeEstrazioni + 1.
  void Calcola2();
  void Command1_Click();  // Compute, also Enter in `last`
  void Command2_Click();  // Close

  FlexGrid* Griglia2;
  FocusSelectEdit* last;
  int32_t UltimeEstrazioni = 50;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
