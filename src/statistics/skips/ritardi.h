#pragma once
// "Skips and Hits of the 42 numbers": per number, its skip and its hits over the archive.
#include "platform/childform.h"

class QPushButton;

namespace kp {

class FlexGrid;

class Ritardi : public ChildForm {
  Q_OBJECT
 public:
  explicit Ritardi(QWidget* parent = nullptr);

  void Form_Load() override;

  // Walks the whole archive newest first and writes the 42 rows. Public so that the benchmark
  // can time it on an open window.
  void calcola();

  FlexGrid* Griglia;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
};

}  // namespace kp
