#pragma once
// "Riepilogo sistema": the current system on one screen, its prognostic, how it was developed
// and the conditions it was built with, as they stood when the window opened.
#include <memory>

#include "platform/widgets/childform.h"

class QLabel;

namespace kp {

namespace systems {
class SystemState;
}
class FlexGrid;
class FormControls;

class Riepilogo : public ChildForm {
  Q_OBJECT
 public:
  explicit Riepilogo(const systems::SystemState& state, QWidget* parent = nullptr);
  ~Riepilogo() override;

  void Form_Load() override;

  FlexGrid* Griglia;
  QLabel* pronostico;  // the label in the "Prognostic" frame
  QLabel *numeri, *labFrSvl, *labTpSvl, *condizionate, *ridotte;

 private:
  void Command1_Click();

  const systems::SystemState& state_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
