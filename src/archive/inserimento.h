#pragma once
// The entry window: a new drawing, or the archive's selected drawing replaced by what is typed.
#include <cstdint>

#include <QDate>

#include "platform/childform.h"

class QLabel;
class QPushButton;

namespace kp {

class FocusSelectEdit;

// In edit mode, the date of the drawing being edited, taken when the entry window loads.
extern QDate DataOriginale;

class Inserimento : public ChildForm {
  Q_OBJECT
 public:
  Inserimento();

  void Form_Load() override;

  void Command1_Click();  // Save
  void Command2_Click();  // Cancel
  void DataEs_Enter();
  void ES_Enter(int i);

  // The mode and the edited date this window was loaded with; a later Insert or Edit in the
  // archive does not change which drawing a save replaces.
  int16_t mode() const { return mode_; }
  QDate originalDate() const { return originalDate_; }

 private:
  bool checkInput(QDate& date, int16_t numbers[6]);

  QLabel* Label1[7];
  FocusSelectEdit* DataEs;
  FocusSelectEdit* ES[6];
  QPushButton* Command1;
  QPushButton* Command2;
  int16_t mode_ = 1;
  QDate originalDate_;
};

}  // namespace kp
