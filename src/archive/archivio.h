#pragma once
// The archive window: the drawings newest first, number highlighting, and the way to the entry,
// edit, delete and print commands.
#include <array>
#include <cstdint>
#include <functional>

#include <QLineEdit>

#include "platform/childform.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kp {

class FlexGrid;

// 1: the archive grid is refilled at its next activation (set after a save in the entry window).
extern int16_t ArchivioDaAggiornare;
// How the entry window opens: 1 insert, 2 edit the drawing selected in the archive.
extern int16_t ModoInserimento;
inline constexpr int16_t ModoNuovo = 1;
inline constexpr int16_t ModoModifica = 2;

// A text box that selects its first `count` characters whenever it gets the focus.
class FocusSelectEdit : public QLineEdit {
 public:
  FocusSelectEdit(int count, QWidget* parent = nullptr) : QLineEdit(parent), count_(count) {}

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int count_;
  bool justFocused_ = false;
};

// Runs a command of the archive windows; an engine error it throws becomes a message box.
void runGuarded(const char* failure, const std::function<void()>& command);

class Archivio : public ChildForm {
  Q_OBJECT
 public:
  Archivio();

  void Form_Load() override;
  void Form_Activate() override;

  // Refills the grid with at most `maximum` drawings, newest first (negative: all of them).
  void AggiornaGriglia(int16_t maximum);

  void Command5_Click();  // Update
  void Ultime_Enter();
  void Prev_Click(int n);
  void Command7_Click();  // Hilite
  void Command6_Click();  // Reset
  void Aggiungi_Click();  // Insert
  void Command1_Click();  // Edit
  void Command2_Click();  // Delete
  void Command4_Click();  // Print
  void Command3_Click();  // Close

  // The data row where the grid's selection ends, or 0 when no drawing row is selected.
  int selectedDrawingRow() const;
  static QColor stateColour(int state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FlexGrid* Griglia;
  QRadioButton* OpRitardo[2];
  FocusSelectEdit* Ultime;
  QPushButton* Command5;
  QLabel* Prev[43] = {};
  QPushButton* Command7;
  QPushButton* Command6;
  QPushButton* Aggiungi;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command3;
  std::array<int16_t, 43> state_{};  // highlight state 0..7 of each number 1..42
};

}  // namespace kp
