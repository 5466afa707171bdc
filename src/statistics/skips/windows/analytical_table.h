#pragma once
// What the two analytical tables over the newest drawings share ("Sequence of skips",
// "Frequency of skips "): the frame, the 43-column grid, the span box, Compute and Close.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/lottery.h"
#include "platform/widgets/childform.h"

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class AnalyticalTable : public ChildForm {
  Q_OBJECT
 public:
  void Form_Load() override;
  void Command1_Click();  // Compute, also Enter in `last`
  void Command2_Click();  // Close

  FlexGrid* Griglia2;
  FocusSelectEdit* last;
  int32_t UltimeEstrazioni = 50;

 protected:
  AnalyticalTable(Drawings& drawings, const char* className, const char* frameCaption,
                  int widthTwips, QWidget* parent);
  ~AnalyticalTable() override;

  // Walks the whole archive and writes the rows for UltimeEstrazioni.
  void compute();
  virtual void fillRows(std::span<const NumeriEstrazione> archive) = 0;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
