#include "statistics/structure/formulas.h"

#include "statistics/structure/row_text.h"
#include "statistics/structure/set_walk.h"

namespace kp {

namespace {

// A formula as a base-7 code, c1 the lowest digit. Counts never pass 6, so the code of a set
// is the sum of its numbers' weights 7^(block - 1), and the window's row order is ascending
// code order. Each step maps codes to dense row indexes once, for the life of the program.
struct StepIndex {
  int passo = 0;
  int blocchi = 0;
  std::array<int32_t, NumeriTotali + 1> weight{};  // 0 for no number
  std::vector<int16_t> row;                        // code -> row among the codes of its k
  std::array<std::vector<int32_t>, NumeriPerEstrazione + 1> codes;  // per k, ascending

  explicit StepIndex(int p) : passo(p), blocchi(blocchiPasso(p)) {
    int32_t size = 1;
    for (int b = 0; b < blocchi; ++b) size *= 7;
    for (int n = 1; n <= NumeriTotali; ++n) {
      int32_t w = 1;
      for (int b = 1; b < fascia(n, passo); ++b) w *= 7;
      weight[n] = w;
    }
    row.assign(size_t(size), -1);
    std::array<int, MaxBlocchi> digit{};
    int sum = 0;
    for (int32_t code = 0; code < size; ++code) {
      if (sum <= NumeriPerEstrazione) {
        row[size_t(code)] = int16_t(codes[sum].size());
        codes[sum].push_back(code);
      }
      // Next code: carry through the digits, keeping their sum.
      for (int b = 0; b < blocchi; ++b) {
        if (digit[b] < 6) {
          ++digit[b];
          ++sum;
          break;
        }
        digit[b] = 0;
        sum -= 6;
      }
    }
  }
};

const StepIndex& stepIndex(int which) {
  static const StepIndex steps[3] = {StepIndex(6), StepIndex(7), StepIndex(14)};
  return steps[which];
}

// Rows of a k at most C(12, 6) = 924 (step 6, sets of six).
constexpr int kMaxRows = 924;

FormulaGrid makeGrid(const StepIndex& s, int k, const TabelleValori<kMaxRows>& t) {
  FormulaGrid g;
  g.passo = s.passo;
  g.blocchi = s.blocchi;
  const auto& codes = s.codes[k];
  g.rows.resize(codes.size());
  for (size_t r = 0; r < codes.size(); ++r) {
    FormulaRow& row = g.rows[r];
    int32_t code = codes[r];
    for (int b = 0; b < s.blocchi; ++b) {
      row.conteggi[b] = int8_t(code % 7);
      code /= 7;
      row.cells[b] = std::to_string(row.conteggi[b]);
    }
    row.skip = t.TabellaRitardi[r];
    row.hits = t.TabellaFrequenze[r];
    row.cells[s.blocchi] = row.skip == MaiUscito ? std::string(TestoMai) : std::to_string(row.skip);
    row.cells[s.blocchi + 1] = std::to_string(row.hits);
  }
  return g;
}

}  // namespace

FormulaGrids formulaRows(std::span<const NumeriEstrazione> estrazioni, int k,
                         int32_t limiteFrequenza, Progress& barra) {
  FormulaGrids grids;
  if (k < 2 || k > NumeriPerEstrazione) return grids;
  const StepIndex& s6 = stepIndex(0);
  const StepIndex& s7 = stepIndex(1);
  const StepIndex& s14 = stepIndex(2);
  TabelleValori<kMaxRows> t6, t7, t14;
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     int32_t c6 = 0, c7 = 0, c14 = 0;
                     for (int16_t n : x) {
                       c6 += s6.weight[n];
                       c7 += s7.weight[n];
                       c14 += s14.weight[n];
                     }
                     t6.conta(s6.row[size_t(c6)], d, span);
                     t7.conta(s7.row[size_t(c7)], d, span);
                     t14.conta(s14.row[size_t(c14)], d, span);
                   });
  grids.Griglia6 = makeGrid(s6, k, t6);
  grids.Griglia7 = makeGrid(s7, k, t7);
  grids.Griglia14 = makeGrid(s14, k, t14);
  return grids;
}

std::optional<int> formulaSortColumn(int comboIndex, int blocchi) {
  if (comboIndex < 0 || comboIndex >= blocchi + 2) return std::nullopt;
  if (comboIndex == 0) return blocchi;
  if (comboIndex == 1) return blocchi + 1;
  return comboIndex - 2;
}

}  // namespace kp
