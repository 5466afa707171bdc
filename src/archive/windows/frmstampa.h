#pragma once
// "Print archive": the drawings, all of them or those of a date range, printed as a list.
#include <memory>

#include <QString>

#include "platform/widgets/childform.h"

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace kp {

class Drawings;
class FormControls;
class PrinterDialogs;

class FrmStampa : public ChildForm {
  Q_OBJECT
 public:
  // `title` is the program's title text, the printout's first line; `dialogs` choose where the
  // printout goes.
  FrmStampa(Drawings& drawings, PrinterDialogs& dialogs, QString title);
  ~FrmStampa() override;

  void Stampa_Click();    // Print
  void Command1_Click();  // Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Drawings& drawings_;
  PrinterDialogs& dialogs_;
  QString title_;
  std::unique_ptr<FormControls> controls_;
  QRadioButton* opt[2];
  QDateEdit* dal;
  QDateEdit* Al;
  QPushButton* Stampa;
};

}  // namespace kp
