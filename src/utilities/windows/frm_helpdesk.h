#pragma once
// "Help Desk": a message from the user to the help desk, sent as one request to the maker's site.
#include <memory>

#include "platform/widgets/childform.h"

class QPlainTextEdit;
class QPushButton;

namespace kp {
class FocusSelectEdit;
class FormControls;
}  // namespace kp

namespace kp::utilities {

class frm_helpdesk : public ChildForm {
  Q_OBJECT
 public:
  frm_helpdesk();
  ~frm_helpdesk() override;

  void Form_Load() override;

  void Command1_Click();  // Send
  void Command2_Click();  // Cancel

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<FormControls> controls_;
  FocusSelectEdit* nome;
  FocusSelectEdit* email;
  FocusSelectEdit* subject;
  QPlainTextEdit* messaggio;
  bool sending_ = false;
};

}  // namespace kp::utilities
