#pragma once
// "Settings": the frequency span, the odds and the minimum stakes, saved to setting.dat by "Ok".
#include <memory>
#include <string>

#include "platform/widgets/childform.h"

class QPushButton;

namespace kp {
class FocusSelectEdit;
class FormControls;
}  // namespace kp

namespace kp::utilities {

class Impostazioni : public ChildForm {
  Q_OBJECT
 public:
  // `settingsPath` is the settings file "Ok" writes.
  explicit Impostazioni(std::string settingsPath = "setting.dat");
  ~Impostazioni() override;

  void Form_Load() override;

  void Salva_Click();     // Ok
  void Command1_Click();  // Cancel

 private:
  void enterFrom(QWidget* box);

  std::string settingsPath_;
  std::unique_ptr<FormControls> controls_;
  FocusSelectEdit* Limite;
  FocusSelectEdit* quota[5];
  FocusSelectEdit* puntata[5];
  QPushButton* Salva;
};

}  // namespace kp::utilities
