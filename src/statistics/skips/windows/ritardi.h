#pragma once
// "Skips and Hits of the 42 numbers": per number, its skip and its hits over the archive.
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class Ritardi : public ChildForm {
  Q_OBJECT
 public:
  explicit Ritardi(Drawings& drawings, QWidget* parent = nullptr);
  ~Ritardi() override;

  void Form_Load() override;

  // Walks the whole archive newest first and writes the 42 rows. Public so that the benchmark
  // can time it on an open window.
  void calcola();

  FlexGrid* Griglia;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
