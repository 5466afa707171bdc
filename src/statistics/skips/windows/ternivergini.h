#pragma once
// "Skip and Hits of trebles": per treble, its skip and its hits over the archive.
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class TerniVergini : public ChildForm {
  Q_OBJECT
 public:
  explicit TerniVergini(Drawings& drawings, QWidget* parent = nullptr);
  ~TerniVergini() override;

  void Form_Load() override;
  // Walks the archive newest first and writes the 11,480 rows; the bar then follows the rows
  // over their first numbers.
  void calcola();

  void Command1_Click();  // Sort by Treble
  void Command2_Click();  // Sort by Skips
  void Command3_Click();  // Sort by Hits
  void Command4_Click();  // Close

  FlexGrid* Griglia;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
