#pragma once
// "Notes": free-text notes in appunti.mpf, which stays open while the window is open.
#include <memory>
#include <string>

#include "platform/widgets/childform.h"

class QPlainTextEdit;

namespace kp {
class Database;
class Dynaset;
class FormControls;
}  // namespace kp

namespace kp::utilities {

class Appunti : public ChildForm {
  Q_OBJECT
 public:
  explicit Appunti(std::string notesPath = "appunti.mpf");
  ~Appunti() override;

  void Form_Load() override;

  void Command2_Click();  // New
  void Command3_Click();  // Save
  void Command4_Click();  // <<
  void Command5_Click();  // >>
  void Command1_Click();  // Close

  // Set while the text box holds a note not stored yet.
  bool newNote() const { return nuovo_; }

 private:
  void showCurrent();

  std::string notesPath_;
  std::unique_ptr<FormControls> controls_;
  QPlainTextEdit* Testo;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Dynaset> cursor_;
  bool nuovo_ = true;
};

}  // namespace kp::utilities
