#pragma once
// "Skips analysis": the newest drawing in which up to 15 entered numbers would have won a kind
// of bet, and how many drawings have passed since.
#include <memory>

#include "platform/widgets/childform.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kp {

class Drawings;
class FocusSelectEdit;
class FormControls;

class Ricerca : public ChildForm {
  Q_OBJECT
 public:
  explicit Ricerca(Drawings& drawings, QWidget* parent = nullptr);
  ~Ricerca() override;

  void Form_Load() override;
  void Command1_Click();  // Compute
  void Command3_Click();  // Reset
  void Command2_Click();  // Close
  void N_Enter(int i);

  FocusSelectEdit* N[15];
  QComboBox* Sorti;
  QLabel* DataLab;
  QLabel* Estratti;
  QLabel* RitardoLab;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
  QPushButton* Command1;
};

}  // namespace kp
