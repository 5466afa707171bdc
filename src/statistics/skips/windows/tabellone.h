#pragma once
// "Analytical Tables", the skip-position table: the 42 numbers by their skip at a reference
// drawing and by the position they last came out in, with "<" and ">" to move the reference.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>

#include "platform/widgets/childform.h"
#include "statistics/skips/skip_position.h"

class QLabel;

namespace kp {

class Drawings;
class FlexGrid;
class FormControls;

class tabellone : public ChildForm {
  Q_OBJECT
 public:
  explicit tabellone(Drawings& drawings, QWidget* parent = nullptr);
  ~tabellone() override;

  // Starts at the newest drawing. The reference then moves over the archive as it is at each
  // move, and each table reads the drawings up to the reference afresh.
  void Form_Load() override;
  void Lef_Click();  // "<": one drawing older, the drawing left highlighted
  void Rig_Click();  // ">": one drawing newer

  FlexGrid* Griglia;
  QLabel* LastEstr;

 private:
  // The table at `reference`; written to the grid only once it is computed, so that a failure
  // leaves the window as it was.
  bool calcola(skips::SkipPositionReference reference);
  // The archive's dates, with the reference kept on its drawing (or the nearest older one).
  void followArchive();

  Drawings& drawings_;
  std::unique_ptr<FormControls> controls_;
  // The dates of the archive's drawings, oldest first: what the reference moves over.
  std::vector<int64_t> days_;
  std::vector<QDate> dates_;
  // The window's own cursor: its current drawing is the reference.
  std::optional<skips::SkipPositionReference> CursoreRiferimento;
  skips::SkipPositionTable shown_;
};

}  // namespace kp
