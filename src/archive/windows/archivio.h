#pragma once
// The archive window: the drawings newest first, number highlighting, and the way to the entry,
// edit, delete and print commands.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "archive/entry.h"
#include "platform/widgets/childform.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kp {

class Drawings;
class FlexGrid;
class FocusSelectEdit;
class FormControls;

class Archivio : public ChildForm {
  Q_OBJECT
 public:
  // `requestEntry` opens the entry window for a request; `openPrint` the print window.
  Archivio(Drawings& drawings, std::function<void(const EntryRequest&)> requestEntry,
           std::function<void()> openPrint);
  ~Archivio() override;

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

  // 1 while the grid waits to be refilled at the next activation: after the drawings changed.
  int16_t ArchivioDaAggiornare = 0;

 protected:

 private:
  Drawings& drawings_;
  std::function<void(const EntryRequest&)> requestEntry_;
  std::function<void()> openPrint_;
  std::unique_ptr<FormControls> controls_;
  FlexGrid* Griglia;
  QRadioButton* OpRitardo[2];
  FocusSelectEdit* Ultime;
  QLabel* Prev[43] = {};
  std::array<int16_t, 43> state_{};  // highlight state 0..7 of each number 1..42
};

}  // namespace kp
