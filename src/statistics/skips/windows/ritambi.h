#pragma once
// "Skips and Hits of doubles": per double, its skip and its hits over the archive.
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class RitAmbi : public ChildForm {
  Q_OBJECT
 public:
  explicit RitAmbi(Drawings& drawings, QWidget* parent = nullptr);
  ~RitAmbi() override;

  void Form_Load() override;
  // Walks the archive newest first and writes the 861 rows.
  void calcola();

  void Command1_Click();  // Sort by Double
  void Command2_Click();  // Sort by Skips
  void Command3_Click();  // Sort by Hits
  void Command4_Click();  // Close

  FlexGrid* Griglia;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
