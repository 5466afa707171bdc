/*
 * Shows the skip-position table at a reference drawing and lets two buttons move that reference
 * through the archive. Form_Load copies the archive's dates and puts the cursor on the newest
 * drawing; Lef_Click and Rig_Click move a copy of the cursor and hand it to calcola, which adopts
 * it once the table is computed. When the archive changes, followArchive renews the dates and the
 * cursor together, since the cursor's position is an index into those dates.
 */
#include "statistics/skips/windows/tabellone.h"

#include <exception>

#include <QLabel>
#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/units.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

namespace {
constexpr uint32_t kHighlight = 0xC0E0FF;
constexpr uint32_t kDarkRed = 0x000000C0;
}  // namespace

tabellone::tabellone(Drawings& drawings, QWidget* parent)
    : ChildForm("tabellone", "Analytical Tables", 4305, 6450, parent), drawings_(drawings) {
  useDesignAsClientArea(4305, 6450);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Frame1", K::Frame, "Skip - Position", 120, 120, 4095, 6255},
      {"Griglia", K::Grid, "", 120, 360, 3855, 5415, "Frame1"},
      {"LastEstr", K::Caption, "", 120, 5880, 2895, 255, "Frame1"},
      {"Lef", K::Button, "<", 3120, 5880, 375, 255, "Frame1"},
      {"Rig", K::Button, ">", 3600, 5880, 375, 255, "Frame1"},
  });
  Griglia = controls_->get<FlexGrid>("Griglia");
  Griglia->setCols(7);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);
  LastEstr = controls_->get<QLabel>("LastEstr");
  setTextColour(LastEstr, kDarkRed);

  connect(controls_->get<QPushButton>("Lef"), &QPushButton::clicked, this, [this] { Lef_Click(); });
  connect(controls_->get<QPushButton>("Rig"), &QPushButton::clicked, this, [this] { Rig_Click(); });
  // Drawings entered or removed while the window is open: the reference moves over them too.
  connect(&drawings_, &Drawings::changed, this, [this] {
    if (!CursoreRiferimento) return;  // not loaded yet
    // Qt does not support exceptions that leave a slot, so a failed reading of the archive has to
    // end here.
    try {
      followArchive();
    } catch (const std::exception&) {
      // The next move reads the archive again.
    }
  });
}

tabellone::~tabellone() = default;

void tabellone::Form_Load() {
  for (int c = 0; c < 7; ++c) {
    Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(c, c == 0 ? 800 : 450);
    Griglia->setTextMatrix(0, c, c == 0 ? QString("Skips") : QString::number(c));
  }
  Griglia->setRows(1);

  // days_ and dates_ are filled in step, so one index gives the same drawing in both: the day
  // number serves to compare, the QDate to read the archive and to show.
  for (const Drawing& d : drawings_.all()) {
    days_.push_back(d.date.toJulianDay());
    dates_.push_back(d.date);
  }
  // From here on the cursor has a value, which the button handlers and the archive's signal take
  // as the sign that the window is loaded.
  CursoreRiferimento.emplace(days_.size());
  calcola(*CursoreRiferimento);
}

// The new lists are built aside, because followReference needs the old days to know which drawing
// the reference stood on; they replace the members only after the cursor has moved. The grid is
// not redrawn: the table shown stays until the next move.
void tabellone::followArchive() {
  std::vector<int64_t> days;
  std::vector<QDate> dates;
  for (const Drawing& d : drawings_.all()) {
    days.push_back(d.date.toJulianDay());
    dates.push_back(d.date);
  }
  CursoreRiferimento->follow(days.size(),
                             skips::followReference(days_, CursoreRiferimento->reference(), days));
  days_ = std::move(days);
  dates_ = std::move(dates);
}

// Takes the cursor by value, so the window's own is untouched until the computation succeeds. The
// index becomes a date, and the archive is read up to that date. Without a reference, as the lists
// stay empty, computeAt still runs and gets no reference day.
bool tabellone::calcola(skips::SkipPositionReference reference) {
  skips::SkipPositionTable table;
  try {
    // The drawings up to the reference, as the archive holds them now.
    const auto at = reference.reference();
    std::vector<NumeriEstrazione> numbers;
    std::vector<int64_t> days;
    std::optional<int64_t> referenceDay;
    if (at && *at < dates_.size()) {
      referenceDay = days_[*at];
      for (const Drawing& d : drawings_.upTo(dates_[*at])) {
        numbers.push_back(d.numbers);
        days.push_back(d.date.toJulianDay());
      }
    }
    table = reference.computeAt(numbers, days, referenceDay, progress());
  } catch (const std::exception&) {
    // A failed computation may leave the bar part way, so it is reset; cursor, table and grid keep
    // their earlier state.
    progress().setValue(0);
    return false;
  }
  CursoreRiferimento = reference;
  shown_ = std::move(table);

  // Going down to the header first drops the old rows with their texts and colours. The loop skips
  // empty cells, so without this step they could keep what the previous table had there.
  Griglia->setRows(1);
  Griglia->setRows(1 + int(shown_.rows.size()));
  const QColor highlight = vbColor(kHighlight);
  for (int i = 0; i < int(shown_.rows.size()); ++i) {
    const skips::SkipPositionRow& row = shown_.rows[size_t(i)];
    Griglia->setNumber(i + 1, 0, row.skip);
    for (int c = 0; c < 6; ++c) {
      if (row.cells[size_t(c)].empty()) continue;
      Griglia->setTextMatrix(i + 1, c + 1, QString::fromStdString(row.cells[size_t(c)]));
      if (row.highlighted[size_t(c)]) Griglia->setCellBackColor(i + 1, c + 1, highlight);
    }
  }
  const auto at = CursoreRiferimento->reference();
  LastEstr->setText(at ? "At " + shortDate(dates_[*at]) + " drawing" : QString());
  return true;
}

// moveOlder gets the table on show as well as the cursor, and when it returns false nothing
// changes. If calcola then fails, just the moved copy is lost and the next click starts from the
// same drawing.
void tabellone::Lef_Click() {
  if (!CursoreRiferimento) return;
  skips::SkipPositionReference older = *CursoreRiferimento;
  if (!older.moveOlder(shown_)) return;
  calcola(older);
}

// Works like Lef_Click on a copy of the cursor, but the move to a newer drawing does not need the
// table on show.
void tabellone::Rig_Click() {
  if (!CursoreRiferimento) return;
  skips::SkipPositionReference newer = *CursoreRiferimento;
  if (!newer.moveNewer()) return;
  calcola(newer);
}

}  // namespace kp
