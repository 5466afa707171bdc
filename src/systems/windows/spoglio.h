#pragma once
// "Check for Wins": every final column of the current system against six drawn numbers, what
// each wins and the totals over the system.
#include <memory>

#include "platform/widgets/childform.h"

class QPushButton;

namespace kp {

namespace systems {
class SystemState;
struct WinsResult;
}
class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class Spoglio : public ChildForm {
  Q_OBJECT
 public:
  Spoglio(const systems::SystemState& state, Drawings& drawings, QWidget* parent = nullptr);
  ~Spoglio() override;

  void Form_Load() override;
  void Command1_Click();  // Compute
  void Command2_Click();  // Close
  void Command3_Click();  // Last drawing
  void estr_Enter(int i);

  FocusSelectEdit* estr[6];
  FocusSelectEdit *TEstratti, *TAmbi, *TTerni, *TQuaterne, *TCinquine;
  QPushButton* Command1;
  FlexGrid* Griglia;

 private:
  void fitColumns(const systems::WinsResult& result);

  const systems::SystemState& state_;
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
