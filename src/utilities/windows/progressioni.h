#pragma once
// "Stakes progression": for N bets on every combination of a kind over g numbers, each bet's stake
// that wins the wanted net amount on top of everything staked before.
#include <memory>

#include "platform/widgets/childform.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kp {
class FlexGrid;
class FocusSelectEdit;
class FormControls;
}  // namespace kp

namespace kp::utilities {

class Progressioni : public ChildForm {
  Q_OBJECT
 public:
  Progressioni();
  ~Progressioni() override;

  void Form_Load() override;

  void Command1_Click();  // Compute
  void Command2_Click();  // Close

 private:
  std::unique_ptr<FormControls> controls_;
  FocusSelectEdit* vincitaMinima;  // the control `vincita`
  QComboBox* colpi;
  QComboBox* NumGt;
  QComboBox* Sorti;
  QCheckBox* PuntMin;
  QPushButton* Command1;
  FlexGrid* Griglia;
};

}  // namespace kp::utilities
