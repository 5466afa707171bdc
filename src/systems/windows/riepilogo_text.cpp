/*
 * Turns the current system into display texts. systemSummary writes the prognostic and the
 * development lines, stops there for an orthogonal system, and otherwise adds one column per
 * active condition table and then works out how many text lines each grid row needs. The tables
 * number their rows from 1, while cells and rowLines start at 0, so table row r lands at index r -
 * 1.
 */
#include "systems/windows/riepilogo_text.h"

#include <algorithm>

namespace kp::systems {

namespace {

// Counts as far as their tables go: a restored table never makes the summary read past its rows.
int rowsOf(int16_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// An inactive table adds no column, while an active one with a count of 0 adds a column with its
// header alone. The cell function gets only a pointer to the row, so it must read no more entries
// than that table's rows have.
template <class Table>
void addColumn(std::vector<FiltersColumn>& out, const Table& t, const char* header, int width,
               std::string (*cell)(const int16_t* row)) {
  if (!t.active) return;
  FiltersColumn c{header, width, {}};
  for (int r = 1; r <= rowsOf(t.count, Table::Capacity); ++r) c.cells.push_back(cell(t.rows[r]));
  out.push_back(std::move(c));
}

std::string value(const int16_t* row) { return std::to_string(row[0]); }
std::string range(const int16_t* row) {
  return std::to_string(row[0]) + "-" + std::to_string(row[1]);
}
// Blocks is the number of entries read from the row, and -1 is written as a dash: the row 2, -1, 1
// with three blocks gives "2, -, 1".
template <int Blocks>
std::string formula(const int16_t* row) {
  std::string s;
  for (int b = 0; b < Blocks; ++b) {
    if (b > 0) s += ", ";
    s += row[b] == -1 ? std::string("-") : std::to_string(row[b]);
  }
  return s;
}

// Groups need their own version of addColumn because the numbers and presences of group g lie in
// separate arrays, which a single row pointer could not reach.
void addGroups(std::vector<FiltersColumn>& out, const GroupTable& t, const char* header) {
  if (!t.active) return;
  FiltersColumn c{header, 3000, {}};
  for (int g = 1; g <= rowsOf(t.count, GroupTable::Capacity); ++g)
    c.cells.push_back(groupText(t, g));
  out.push_back(std::move(c));
}

}  // namespace

std::string setSizeName(int k) {
  static const char* const names[] = {"Set of two", "Set of three", "Set of four", "Set of five",
                                      "Set of six"};
  // The range test guards the table lookup: 2 reads entry 0 and 6 reads entry 4.
  return k >= 2 && k <= 6 ? names[k - 2] : std::string();
}

std::string kindName(const SistemaCorrente& s) {
  static const char* const guarantees[] = {" with guarantee of double with 2 drawn numbers",
                                           " with guarantee of treble with 3 drawn numbers",
                                           " with guarantee of 4-fold with 4 drawn numbers"};
  // There is no default case, so a value outside the listed kinds falls through to the empty text
  // at the end.
  switch (s.TipoSistema) {
    case SystemKind::Complete: return "Complete";
    case SystemKind::ReducedN1: return "Reduced N-1";
    case SystemKind::ReducedN2: return "Reduced N-2";
    case SystemKind::ReducedN3: return "Reduced N-3";
    case SystemKind::ReducedN4: return "Reduced N-4";
    case SystemKind::Orthogonal: {
      const int g = s.GaranziaOrtogonale;
      return std::string("Orthogonal") + (g >= 0 && g <= 2 ? guarantees[g] : "");
    }
  }
  return {};
}

std::string groupText(const GroupTable& t, int g) {
  std::string s;
  const int n = rowsOf(t.numberCount[g], GroupTable::MaxNumbers);
  for (int i = 1; i <= n; ++i) {
    s += std::to_string(t.numbers[g][i]);
    if (i < n) s += ", ";
    // The break follows the separator, so nine numbers give "1, 2, ... 8, ", a break, then "9".
    // Exactly eight numbers also get a break, which puts the arrow and the presences on a second
    // line.
    if (i % 8 == 0) s += kGroupLineBreak;
  }
  s += " -> (";
  const int p = rowsOf(t.presenceCount[g], GroupTable::MaxPresences);
  for (int i = 1; i <= p; ++i) {
    if (i > 1) s += ", ";
    s += std::to_string(t.presences[g][i]);
  }
  return s + ")";
}

SystemSummary systemSummary(const SystemState& state) {
  const SistemaCorrente& s = state.current();
  SystemSummary out;
  // Clamped to the length of the prognostic, so a count out of range cannot carry the loop past
  // the array.
  const int P = std::clamp<int>(s.NumeroPronostici, 0, NumeriTotali);
  for (int i = 1; i <= P; ++i) {
    if (i > 1) out.prognostic += " - ";
    out.prognostic += std::to_string(s.Pronostico[i]);
  }
  out.numeri = std::to_string(s.NumeroPronostici);
  out.labFrSvl = setSizeName(s.DimensioneColonne);
  out.labTpSvl = kindName(s);
  // The two column counts come from different fields by kind: total and conditioned for a complete
  // system, stored records and final columns for the others.
  if (s.TipoSistema == SystemKind::Complete) {
    out.condizionate = std::to_string(s.ColonneTotali);
    out.ridotte = std::to_string(s.ColonneCondizionate);
  } else {
    out.condizionate = std::to_string(s.NumeroRecordColonne);
    out.ridotte = std::to_string(s.ColonneFinali);
  }
  out.orthogonal = s.isOrthogonal();
  if (out.orthogonal) return out;

  // Neither the order of the tabs nor that of the system file.
  const ConditionTables& c = s.conditions;
  auto& f = out.filters;
  // The order of these calls is the order of the grid's columns, and the widths are in twips. The
  // formula block counts follow from the 42 numbers: steps of 6, 7 and 14 give 7, 6 and 3 blocks.
  addColumn(f, c.NumeriFissi, "Fixed", 500, value);
  addColumn(f, c.CondSomme, "Sums", 800, range);
  addColumn(f, c.CondPariDispari, "E/O", 500, range);
  addColumn(f, c.CondInterruzioni, "Brk.", 500, value);
  addColumn(f, c.CondDistanza, "Dist.", 500, value);
  addColumn(f, c.CondFormula6, "F. Step 6", 1500, formula<7>);
  addColumn(f, c.CondFormula7, "F. Step 7", 1500, formula<6>);
  addColumn(f, c.CondFormula14, "F. Step 14", 1000, formula<3>);
  addColumn(f, c.CondNumCons, "Cons. N.", 850, value);
  addColumn(f, c.CondConsecutivi, "2 Cons.", 850, value);
  addColumn(f, c.CondParalleli, "Par.", 500, value);
  addColumn(f, c.CondSimmetrie, "Sim.", 500, value);
  addGroups(f, c.GruppiAnd, "AND Groups");
  addGroups(f, c.GruppiOr, "OR Groups");

  for (const FiltersColumn& col : f) {
    // A row is as tall as its tallest cell in any column. With ten fixed numbers and one group of
    // twelve numbers, the first row gets 2 lines and the other nine keep 1.
    if (out.rowLines.size() < col.cells.size()) out.rowLines.resize(col.cells.size(), 1);
    for (size_t r = 0; r < col.cells.size(); ++r) {
      const int lines = 1 + static_cast<int>(std::count(col.cells[r].begin(), col.cells[r].end(),
                                                        kGroupLineBreak));
      out.rowLines[r] = std::max(out.rowLines[r], lines);
    }
  }
  return out;
}

}  // namespace kp::systems
