#pragma once
// The entry window: a new drawing, or a listed drawing replaced by what is typed.
#include <cstdint>
#include <memory>

#include "archive/entry.h"
#include "platform/widgets/childform.h"

class QPushButton;

namespace kp {

class Drawings;
class FocusSelectEdit;
class FormControls;

class Inserimento : public ChildForm {
  Q_OBJECT
 public:
  // The request stays what the window opened with: a later Insert or Edit in the archive does
  // not change which drawing a save replaces.
  Inserimento(Drawings& drawings, const EntryRequest& request);
  ~Inserimento() override;

  void Form_Load() override;

  void Command1_Click();  // Save
  void Command2_Click();  // Cancel
  void DataEs_Enter();
  void ES_Enter(int i);

  const EntryRequest& request() const { return request_; }

 private:
  Drawings& drawings_;
  const EntryRequest request_;
  std::unique_ptr<FormControls> controls_;
  FocusSelectEdit* DataEs;
  FocusSelectEdit* ES[6];
  QPushButton* Command1;
};

}  // namespace kp
