#pragma once
// What the skips and hits windows of doubles and trebles share: the grid with its hidden
// column of each row's first place, the three sorts and Close.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/widgets/childform.h"
#include "statistics/skips/doubles_trebles.h"

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class SetSkipsForm : public ChildForm {
  Q_OBJECT
 public:
  void Form_Load() override;
  // Walks the archive newest first and writes one row per item; the bar, full after the walk,
  // returns to 0 once the rows are written.
  void calcola();

  void Command1_Click();  // Sort by the item: the rows' first order
  void Command2_Click();  // Sort by Skips
  void Command3_Click();  // Sort by Hits
  void Command4_Click();  // Close

  FlexGrid* Griglia;

 protected:
  struct Design {
    const char* className;
    const char* caption;
    int widthTwips, heightTwips;
    const char* item;        // "Double", "Treble": the first header and its sort's caption
    int widths[3];           // item, skips and hits columns
    // The bar shows the filling too, over the first numbers 1..40 of the rows.
    bool fillOnTheBar = false;
  };
  SetSkipsForm(Drawings& drawings, const Design& design, QWidget* parent);
  ~SetSkipsForm() override;

  virtual std::vector<skips::SetSkipRow> rows(std::span<const NumeriEstrazione> archive) = 0;

 private:
  Drawings& drawings_;
  Design design_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
