#pragma once
// "Conditioned and Reduced Systems": the prognostic, the set size and kind of development, the
// fourteen kinds of condition on their tabs, and "Compute", which builds the current system.
#include <array>
#include <memory>
#include <string>

#include "platform/widgets/childform.h"
#include "systems/condizioni.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kp {

class FlexGrid;
class FormControls;
class TabStrip;

namespace systems {
class SystemState;
}

class sistemi : public ChildForm {
  Q_OBJECT
 public:
  explicit sistemi(systems::SystemState& state);
  ~sistemi() override;

  void Form_Load() override;
  void Form_Activate() override;

  // The prognostic panel and the development choices.
  void Prev_Click(int n);
  void Command1_Click();  // Select All
  void Command2_Click();  // Deselect All
  void FormSviluppo_Click();
  void TabCond_Click();
  void Command17_Click();  // Compute
  void Command18_Click();  // Close

  // The condition tabs: each kind's "On" box, "Add" and remove buttons, and the pickers.
  void On_Click(systems::TipoCondizione kind);
  void Add_Click(systems::TipoCondizione kind);
  void Remove_Click(systems::TipoCondizione kind);
  void LabFisso_Click(int n);
  void Command6_Click();                                        // Reset of the fixed numbers
  void GroupNumber_Click(systems::TipoCondizione kind, int n);  // NAnd(n), NOr(n)
  void Presence_Click(systems::TipoCondizione kind, int p);     // QAnd(p), QOr(p)
  void GroupReset_Click(systems::TipoCondizione kind);          // Command30, Command31

  // The set size in force on this window and its name in quotes, for the messages.
  int DimensioneSviluppo = 6;
  std::string NomeSviluppo;

  FlexGrid* grid(systems::TipoCondizione kind) const;
  QCheckBox* onBox(systems::TipoCondizione kind) const;
  bool computing() const { return computing_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOutGrids();
  void placeConditionFrames();
  void fillValueList(systems::TipoCondizione kind);
  std::vector<std::string> valueTexts(systems::TipoCondizione kind) const;
  void fitGroupRow(FlexGrid* g, int row) const;
  void setPickerColour(QLabel* label, uint32_t colour);
  systems::OnBoxes onBoxes() const;

  systems::SystemState& state_;
  std::unique_ptr<FormControls> controls_;
  TabStrip* TabCond = nullptr;
  QComboBox* FormSviluppo = nullptr;
  QComboBox* TipoSviluppo = nullptr;
  QComboBox* Relazione = nullptr;
  QLabel* LabTotali = nullptr;
  QLabel* LabCondizionate = nullptr;
  QLabel* LabRidotte = nullptr;
  QPushButton* Command17 = nullptr;
  std::array<QWidget*, systems::KindsOfCondition + 1> FrCond{};  // 1..14
  std::array<QLabel*, NumeriTotali + 1> Prev{};
  std::array<QLabel*, NumeriTotali + 1> LabFisso{};
  std::array<QLabel*, NumeriTotali + 1> NAnd{};
  std::array<QLabel*, NumeriTotali + 1> NOr{};
  std::array<QLabel*, 7> QAnd{};
  std::array<QLabel*, 7> QOr{};
  bool computing_ = false;
};

}  // namespace kp
