/*
 * Copies the window's texts into a plain value, so tests can compare two states of the window with
 * a single equality check.
 */
#pragma once
// Everything the summary window shows, read as a user reads it.
#include <QString>
#include <vector>

#include "platform/widgets/flexgrid.h"
#include "systems/windows/riepilogo.h"

namespace kp::test {

struct SummaryTexts {
  QString prognostic, numeri, labFrSvl, labTpSvl, condizionate, ridotte;
  std::vector<std::vector<QString>> grid;
  // Equality covers the grid too, so a differing cell, row count or heading makes two snapshots
  // unequal.
  bool operator==(const SummaryTexts&) const = default;
};

inline SummaryTexts summaryTexts(const Riepilogo& w) {
  SummaryTexts s{w.pronostico->text(),   w.numeri->text(),       w.labFrSvl->text(),
                 w.labTpSvl->text(),     w.condizionate->text(), w.ridotte->text(), {}};
  // Rows start at 0, which takes in any heading row.
  for (int r = 0; r < w.Griglia->Rows(); ++r) {
    std::vector<QString> row;
    for (int c = 0; c < w.Griglia->Cols(); ++c) row.push_back(w.Griglia->TextMatrix(r, c));
    s.grid.push_back(row);
  }
  return s;
}

}  // namespace kp::test
