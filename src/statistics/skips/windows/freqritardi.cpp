/*
 * Fills the grid inherited from AnalyticalTable with the skip counts of the newest drawings, one
 * row per skip and one column per number, as skips::calcolaFrequenze returns them.
 */
#include "statistics/skips/windows/freqritardi.h"

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "statistics/skips/skip_sequence.h"

namespace kp {

freqritardi::freqritardi(Drawings& drawings, QWidget* parent)
    : AnalyticalTable(drawings, "freqritardi", "Frequency of skips ", 8010, parent) {}

void freqritardi::fillRows(std::span<const NumeriEstrazione> archive) {
  const auto rows = skips::calcolaFrequenze(archive, UltimeEstrazioni, progress());
  // Grid row 0 is not written here, so result i goes to row i + 1; number n reads counts[n - 1],
  // number 1 thus counts[0].
  Griglia2->setRows(1 + int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const skips::FrequencyRow& row = rows[size_t(i)];
    Griglia2->setTextMatrix(i + 1, 0, QString::fromStdString(row.label));
    for (int n = 1; n <= NumeriTotali; ++n) Griglia2->setNumber(i + 1, n, row.counts[size_t(n - 1)]);
  }
}

}  // namespace kp
