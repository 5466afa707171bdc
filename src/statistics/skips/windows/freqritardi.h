#pragma once
// "Frequency of skips": at which skip each number came out in the newest drawings.
#include <cstdint>
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class freqritardi : public ChildForm {
  Q_OBJECT
 public:
  explicit freqritardi(Drawings& drawings, QWidget* parent = nullptr);
  ~freqritardi() override;

  void Form_Load() override;
  // Walks the whole archive from the oldest drawing and counts, over the newest
  // UltimeEstrazioni + 1, the skips at which each number came out: 32 rows, 0 .. 30 and "30+".
  void calcola();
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
