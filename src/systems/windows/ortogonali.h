#pragma once
// "Orthogonal system": a prognostic, a set size and a guarantee; "Compute" builds the current
// system whose columns hold every t numbers of the prognostic together at least once.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/lottery.h"
#include "platform/widgets/childform.h"

class QComboBox;
class QLabel;

namespace kp {

class FormControls;

namespace systems {
class SystemState;
}

class ortogonali : public ChildForm {
  Q_OBJECT
 public:
  explicit ortogonali(systems::SystemState& state);
  ~ortogonali() override;

  void Form_Load() override;
  void Form_Activate() override;

  void Prev_Click(int n);
  void Command1_Click();  // Select All
  void Command2_Click();  // Deselect All
  void FormSviluppo_Click();
  void Command17_Click();  // Compute
  void Command18_Click();  // Close

  // The prognostic marks, 1 for a marked number (positions 1..42).
  std::array<int16_t, NumeriTotali + 1> NumeriSceltiOrtogonali{};
  // The set size in force on this window.
  int DimensioneSviluppo = 3;
  bool computing() const { return computing_; }

 protected:

 private:
  void mark(int n, bool marked);

  systems::SystemState& state_;
  std::unique_ptr<FormControls> controls_;
  QComboBox* FormSviluppo = nullptr;
  QComboBox* TipoSviluppo = nullptr;
  QLabel* LabIniziali = nullptr;
  QLabel* LabFinali = nullptr;
  std::array<QLabel*, NumeriTotali + 1> Prev{};
  bool computing_ = false;
};

}  // namespace kp
