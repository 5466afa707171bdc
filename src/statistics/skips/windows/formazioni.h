#pragma once
// "Combinations skipped for doubles": sets of 3 to 15 numbers none of whose pairs came out for
// a long time, the longest skipped first.
#include <memory>
#include <string>

#include "platform/widgets/childform.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;
namespace skips {
struct TabellePartner;
}

class Formazioni : public ChildForm {
  Q_OBJECT
 public:
  // `pairsFile`: the pairs scratch database through which the load orders the pairs.
  Formazioni(Drawings& drawings, std::string pairsFile, QWidget* parent = nullptr);
  ~Formazioni() override;

  void Form_Load() override;
  // The pair skips and the pairs and partners ordered by skip, kept for every "Compute". A
  // pairs database that cannot be used is named in a message; the searches then find nothing.
  void CalcolaRitardoAmbi();
  void Command1_Click();  // Compute
  void Command2_Click();  // Close

  FlexGrid* Griglia;
  QComboBox* Serie;
  QRadioButton* OpRitardo[2];
  FocusSelectEdit* RitDef;
  QComboBox* NR;

 private:
  void showLoadFailure();

  Drawings& drawings_;
  const std::string pairsFile_;
  std::unique_ptr<FormControls> controls_;
  QPushButton* Command1;
  std::unique_ptr<skips::TabellePartner> tables_;
  std::string loadFailure_;
};

}  // namespace kp
