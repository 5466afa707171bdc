#pragma once
// "Potential win": what n played numbers pay on each kind of bet for each count of drawn numbers,
// by the odds of the settings.
#include <memory>

#include "platform/widgets/childform.h"

class QComboBox;
class QPushButton;

namespace kp {
class FlexGrid;
class FocusSelectEdit;
class FormControls;
}  // namespace kp

namespace kp::utilities {

class vincita : public ChildForm {
  Q_OBJECT
 public:
  vincita();
  ~vincita() override;

  void Form_Load() override;

  void Command1_Click();  // Compute
  void Command3_Click();  // Reset
  void Command2_Click();  // Close

 private:
  void clearGrid();
  void fitColumns();

  std::unique_ptr<FormControls> controls_;
  QComboBox* CbQtNum;
  FocusSelectEdit* Posta[5];
  FlexGrid* Griglia;
  QPushButton* Command1;
};

}  // namespace kp::utilities
