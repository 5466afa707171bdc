#pragma once
// "Online Update": the drawings after the archive's newest one, fetched from the maker's update
// service, shown, and added on "Ok".
#include <memory>

#include "platform/data/drawings.h"
#include "platform/widgets/childform.h"

class QGroupBox;

namespace kp {

class FlexGrid;
class FormControls;
class ShownDrawings;

class Aggiornamento : public ChildForm {
  Q_OBJECT
 public:
  explicit Aggiornamento(Drawings& drawings);
  ~Aggiornamento() override;

  void Form_Load() override;

  void Command1_Click();  // Update
  void Command2_Click();  // Ok
  void Command3_Click();  // Cancel

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
  QGroupBox* frame;
  FlexGrid* Griglia;
  std::shared_ptr<ShownDrawings> shown_;  // what the grid shows, top to bottom: what "Ok" adds
  bool fetching_ = false;
};

}  // namespace kp
