#pragma once
// "Notes": free-text notes in appunti.mpf, which stays open while the window is open.
#include <memory>
#include <string>

#include <QPlainTextEdit>

#include "platform/widgets/childform.h"

namespace kp {
class Database;
class Dynaset;
class FormControls;
}  // namespace kp

namespace kp::utilities {

// The note's text box. Laying out one paragraph costs the toolkit time in proportion to its
// length at every opening and keystroke, so a line longer than a few thousand characters is
// held as several paragraphs joined by soft breaks: each paragraph that continues the line
// before it carries a mark in its format (undo and redo keep it), and note() gives the line
// back whole. Enter, paste and drop add hard breaks; what they paste is cut the same way.
class NoteBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NoteBox(QWidget* parent = nullptr);

  void setNote(const QString& text);
  QString note() const;

  // The longest piece of a line one paragraph holds when the text is shown or pasted.
  static constexpr int kPieceLength = 2000;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  QString textBetween(int from, int to) const;
  void insertPieces(QTextCursor& cursor, const QString& text);
};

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
  NoteBox* Testo;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Dynaset> cursor_;
  bool nuovo_ = true;
};

}  // namespace kp::utilities
