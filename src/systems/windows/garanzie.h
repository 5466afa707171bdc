#pragma once
// "Computing guarantees": for a kind of bet, the share of the possible outcomes among the
// prognostic that bring each amount of wins.
#include <memory>

#include "platform/widgets/childform.h"

class QComboBox;
class QLabel;

namespace kp {

namespace systems {
class SystemState;
}
class FlexGrid;
class FormControls;

class Garanzie : public ChildForm {
  Q_OBJECT
 public:
  explicit Garanzie(const systems::SystemState& state, QWidget* parent = nullptr);
  ~Garanzie() override;

  void Form_Load() override;
  void Command1_Click();  // Compute
  void Command2_Click();  // Close

  QLabel* etic[2];
  QLabel* Label1_0;
  QComboBox* Sorte;
  QComboBox* sorort;
  FlexGrid* Griglia;

 private:
  // Labels and combo for the kind of the current system (orthogonal or conditioned).
  void layOut();

  const systems::SystemState& state_;
  std::unique_ptr<FormControls> controls_;
  bool laidOutOrthogonal_ = false;
};

}  // namespace kp
