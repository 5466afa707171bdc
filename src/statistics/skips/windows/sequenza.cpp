/*
 * Shows how the skip of each number runs through the newest drawings, one row per drawing, with
 * the cells of drawn numbers coloured. The texts and the drawn marks come from skips::Calcola2.
 */
#include "statistics/skips/windows/sequenza.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "statistics/skips/skip_sequence.h"

namespace kp {

namespace {
// Red is the low byte: red FF, green E0, blue C0, a light orange.
constexpr uint32_t kHighlight = 0xC0E0FF;
}  // namespace

Sequenza::Sequenza(Drawings& drawings, QWidget* parent)
    : AnalyticalTable(drawings, "Sequenza", "Sequence of skips", 8100, parent) {}

void Sequenza::fillRows(std::span<const NumeriEstrazione> archive) {
  const auto rows = skips::Calcola2(archive, UltimeEstrazioni, progress());
  Griglia2->setRows(1 + int(rows.size()));
  const QColor drawn = vbColor(kHighlight);
  for (int i = 0; i < int(rows.size()); ++i) {
    const skips::SequenceRow& row = rows[size_t(i)];
    Griglia2->setNumber(i + 1, 0, row.distance);
    for (int n = 1; n <= NumeriTotali; ++n) {
      // Grid columns start at number 1, cells and drawn marks at index 0.
      Griglia2->setTextMatrix(i + 1, n, QString::fromStdString(row.cells[size_t(n - 1)]));
      if (row.drawn[size_t(n - 1)]) Griglia2->setCellBackColor(i + 1, n, drawn);
    }
  }
}

}  // namespace kp
