/*
 * Enumerates every set of k marked numbers in lexicographic order, keeps those the checked filters
 * accept under the chosen relation, and thins them on request. build drives this: it checks the
 * request, hands each Column to accepted, stores the survivors as Colonna records and lets reduce
 * clear the Finale mark of the redundant ones. Table rows and column positions count from 1, while
 * the fields of a row and the records of a Result count from 0. The order of progress calls and
 * messages is part of the result, because tests compare them with the engine's.
 */
#pragma once
// The conditioned build and the reduction in their plainest form, written from their definitions
// and sharing no code with the engine: the "On" boxes read here, each filter computed on each
// column, every surviving column compared with every stored one. The fast engine is checked
// against this in the tests and timed against it in the benchmarks. It reads the condition
// tables and the request, and writes nothing but its own result.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"
#include "systems/sviluppo.h"

namespace kp::systems::oracle {

// Every maximum and value the bar was given, in order ('M' or 'V', value).
class RecordingProgress : public Progress {
 public:
  // Maxima and values share one list, so a comparison also catches a change in how the two calls
  // interleave.
  void setMax(float m) override { max_ = m; events.emplace_back('M', m); }
  void setValue(float v) override { value_ = v; events.emplace_back('V', v); }
  float max() const override { return max_; }
  float value() const override { return value_; }
  std::vector<std::pair<char, float>> events;

 private:
  float max_ = 0, value_ = 0;
};

// A column c[1..k], ascending.
struct Column {
  int k = 0;
  // Index 0 stays unused, hence seven slots for up to six numbers.
  int c[7] = {};
};

// Rows 1..count that a reader may look at.
template <class Table>
int rowsHeld(const Table& t) {
  // A negative count reads as an empty table and an oversized one stops at Capacity, so loops over
  // the rows keep within it.
  return t.count < 0 ? 0 : (t.count > Table::Capacity ? Table::Capacity : t.count);
}

template <class Table>
bool someRowIs(const Table& t, int value) {
  for (int r = 1; r <= rowsHeld(t); ++r)
    if (t.rows[r][0] == value) return true;
  return false;
}

inline bool sums(const Column& col, const Condizioni& cond) {
  int s = 0;
  for (int j = 1; j <= col.k; ++j) s += col.c[j];
  const auto& t = cond.CondSomme;
  // Both bounds are inclusive: a row 6..7 takes 1-2-3 and 1-2-4. A row whose upper bound is below
  // its lower one matches nothing.
  for (int r = 1; r <= rowsHeld(t); ++r)
    if (t.rows[r][0] <= s && s <= t.rows[r][1]) return true;
  return false;
}

inline bool evenOdd(const Column& col, const Condizioni& cond) {
  int e = 0, o = 0;
  for (int j = 1; j <= col.k; ++j) {
    if (col.c[j] % 2 == 0) ++e;
    else ++o;
  }
  const auto& t = cond.CondPariDispari;
  // Both counts must match, so a row whose two values do not add up to k can never accept a
  // column.
  for (int r = 1; r <= rowsHeld(t); ++r)
    if (t.rows[r][0] == e && t.rows[r][1] == o) return true;
  return false;
}

inline bool breaks(const Column& col, const Condizioni& cond) {
  int b = 0;
  // Only neighbours are compared: 1-2-4-5 has two breaks, at 1-2 and at 4-5.
  for (int j = 2; j <= col.k; ++j)
    if (col.c[j] % 2 != col.c[j - 1] % 2) ++b;
  return someRowIs(cond.CondInterruzioni, b);
}

inline bool distance(const Column& col, const Condizioni& cond) {
  // Numbers up to 42 differ by at most 41, so 99 survives only when the column has no pair to
  // compare.
  int d = 99;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j) d = std::min(d, std::abs(col.c[i] - col.c[j]));
  return someRowIs(cond.CondDistanza, d);
}

template <class Table>
bool formula(const Column& col, const Table& t, int step) {
  int count[Table::Width] = {};
  // Subtracting 1 puts a block's last number in its own block: with step 7, 7 falls in block 0, 8
  // in block 1 and 42 in block 5.
  for (int j = 1; j <= col.k; ++j) ++count[(col.c[j] - 1) / step];
  for (int r = 1; r <= rowsHeld(t); ++r) {
    bool anyCompared = false, allEqual = true;
    for (int b = 0; b < Table::Width; ++b) {
      // -1 leaves a block unconstrained. anyCompared then keeps a row made only of -1 from
      // accepting every column.
      if (t.rows[r][b] == -1) continue;
      anyCompared = true;
      if (t.rows[r][b] != count[b]) {
        allEqual = false;
        break;
      }
    }
    if (anyCompared && allEqual) return true;
  }
  return false;
}

inline bool consecutivePairs(const Column& col, const Condizioni& cond) {
  int n = 0;
  // This relies on ascending order. Pairs may overlap, so 1-2-3 counts as two.
  for (int j = 2; j <= col.k; ++j) n += col.c[j] - col.c[j - 1] == 1;
  return someRowIs(cond.CondConsecutivi, n);
}

inline bool symmetries(const Column& col, const Condizioni& cond) {
  // Starting j after i counts each pair once. Pairs such as 1 and 42, or 21 and 22, add up to 43.
  int n = 0;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j) n += col.c[i] + col.c[j] == 43;
  return someRowIs(cond.CondSimmetrie, n);
}

inline bool parallelism(const Column& col, const Condizioni& cond) {
  // Two numbers are parallel when they lie exactly 21 apart, such as 1 and 22.
  int n = 0;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j) n += std::abs(col.c[i] - col.c[j]) == 21;
  return someRowIs(cond.CondParalleli, n);
}

inline bool consecutiveNumbers(const Column& col, const Condizioni& cond) {
  // A lone number is already a run of 1, so a column without neighbours yields 1 and a row holding
  // 0 never matches. 1-2-3-10 yields 3.
  int run = 1, longest = 1;
  for (int j = 1; j < col.k; ++j) {
    run = std::abs(col.c[j] - col.c[j + 1]) == 1 ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return someRowIs(cond.CondNumCons, longest);
}

// Whether group g allows the column's presences in it.
inline bool groupHolds(const GroupTable& t, int g, const Column& col) {
  // The stored counts are clamped because they serve as loop limits over the group's arrays.
  const int numbers = std::clamp<int>(t.numberCount[g], 0, GroupTable::MaxNumbers);
  const int allowed = std::clamp<int>(t.presenceCount[g], 0, GroupTable::MaxPresences);
  int p = 0;
  for (int j = 1; j <= col.k; ++j) {
    bool in = false;
    // A flag rather than a counter, so a number listed twice in the group still adds one presence.
    for (int i = 1; i <= numbers; ++i) in = in || t.numbers[g][i] == col.c[j];
    p += in;
  }
  for (int i = 1; i <= allowed; ++i)
    if (t.presences[g][i] == p) return true;
  return false;
}

inline bool andGroups(const Column& col, const Condizioni& cond) {
  const GroupTable& t = cond.GruppiAnd;
  // All groups must hold, so an empty table accepts every column; orGroups, which needs one that
  // holds, rejects every column in that case.
  for (int g = 1; g <= rowsHeld(t); ++g)
    if (!groupHolds(t, g, col)) return false;
  return true;
}

inline bool orGroups(const Column& col, const Condizioni& cond) {
  const GroupTable& t = cond.GruppiOr;
  for (int g = 1; g <= rowsHeld(t); ++g)
    if (groupHolds(t, g, col)) return true;
  return false;
}

// Every fixed number is in the column.
inline bool holdsFixed(const Column& col, const std::vector<int>& fixed) {
  // The column's numbers are distinct, so the totals agree only when each fixed number was found.
  // An empty list accepts any column.
  size_t found = 0;
  for (int f : fixed)
    for (int j = 1; j <= col.k; ++j) found += col.c[j] == f;
  return found == fixed.size();
}

// The filter of one kind other than Fixed.
inline bool satisfies(TipoCondizione kind, const Column& col, const Condizioni& cond) {
  switch (kind) {
    case TipoCondizione::Sums: return sums(col, cond);
    case TipoCondizione::EvenOdd: return evenOdd(col, cond);
    case TipoCondizione::Distance: return distance(col, cond);
    case TipoCondizione::Breaks: return breaks(col, cond);
    case TipoCondizione::FormulasS6: return formula(col, cond.CondFormula6, 6);
    case TipoCondizione::FormulasS7: return formula(col, cond.CondFormula7, 7);
    case TipoCondizione::FormulasS14: return formula(col, cond.CondFormula14, 14);
    case TipoCondizione::ConsecutivePairs: return consecutivePairs(col, cond);
    case TipoCondizione::Simmetries: return symmetries(col, cond);
    case TipoCondizione::Parallelism: return parallelism(col, cond);
    case TipoCondizione::ConsecutiveNum: return consecutiveNumbers(col, cond);
    case TipoCondizione::AndGroups: return andGroups(col, cond);
    case TipoCondizione::OrGroups: return orGroups(col, cond);
    // accepted tests Fixed by itself, through holdsFixed.
    case TipoCondizione::Fixed: break;
  }
  return false;
}

// The picked fixed numbers, ascending.
inline std::vector<int> fixedPicks(const Condizioni& cond) {
  std::vector<int> fixed;
  for (int n = 1; n <= 42; ++n)
    if (cond.SceltaFissi[n] == 1) fixed.push_back(n);
  return fixed;
}

// The whole test of a column: the kinds whose box is checked, the relation over those besides
// Fixed, and Fixed on top of it.
inline bool accepted(const Column& col, const Condizioni& cond, const OnBoxes& on, int relation,
                     const std::vector<int>& fixed) {
  auto checked = [&](TipoCondizione t) { return on[static_cast<size_t>(t)] == OnBox::Checked; };
  // Fixed is settled before the relation is applied, so NOT does not invert it and XOR does not
  // count it.
  if (checked(TipoCondizione::Fixed) && !holdsFixed(col, fixed)) return false;
  int activeKinds = 0, satisfied = 0;
  for (int i = 1; i < 14; ++i) {
    const auto kind = static_cast<TipoCondizione>(i);
    if (!checked(kind)) continue;
    ++activeKinds;
    satisfied += satisfies(kind, col, cond);
  }
  // With no active kind both counters are 0: AND and NOT accept every column, OR and XOR none.
  switch (relation) {
    case 0: return satisfied == activeKinds;  // AND
    case 1: return satisfied >= 1;            // OR
    case 2: return satisfied == 1;            // XOR
    case 3: return satisfied == 0;            // NOT
    default: return false;
  }
}

// A refused request leaves built false, the labels empty and the counts 0, but prognostic is
// already filled.
struct Result {
  bool built = false;
  std::vector<std::string> messages;
  std::string LabTotali, LabCondizionate, LabRidotte;
  int32_t totali = 0, condizionate = 0, finali = 0;
  std::vector<int16_t> prognostic;
  std::vector<Colonna> columns;  // records 1..N as 0..N-1
};

// Pairwise greedy reduction over `cols` (Finale -1 on entry): a kept column drops every other
// column still final that shares at least t numbers with it.
inline int32_t reduce(std::vector<Colonna>& cols, int k, int t, Progress& barra) {
  const int32_t N = static_cast<int32_t>(cols.size());
  barra.setMax(static_cast<float>(N));
  int32_t finali = 0;
  for (int32_t c = 0; c < N; ++c) {
    barra.setValue(static_cast<float>(c + 1));
    // A dropped column drops nothing in its turn, so the outcome depends on the order of the
    // records.
    if (cols[c].Finale == 0) continue;
    ++finali;
    for (int32_t j = 0; j < N; ++j) {
      // Starting from 0 is harmless to the result: an earlier kept column sharing t numbers with c
      // would already have dropped c.
      if (j == c || cols[j].Finale == 0) continue;
      int shared = 0;
      for (int x = 1; x <= k; ++x) {
        for (int y = 1; y <= k; ++y) {
          if (cols[c].Numeri[x] == cols[j].Numeri[y]) {
            ++shared;
            break;
          }
        }
        if (shared >= t) {
          cols[j].Finale = 0;
          break;
        }
      }
    }
  }
  barra.setValue(0);
  return finali;
}

// "Compute" step by step, on the prognostic marks and tables of `cond`.
inline Result build(const ConditionedRequest& req, const Condizioni& cond, MessageService& messages,
                    Progress& barra) {
  Result out;
  const int k = req.k;
  for (int n = 1; n <= 42; ++n)
    if (cond.NumeriScelti[n] == 1) out.prognostic.push_back(static_cast<int16_t>(n));
  const int P = static_cast<int>(out.prognostic.size());
  auto say = [&](const std::string& text, MsgIcon icon) {
    messages.show(text, icon, MsgButtons::Ok);
    out.messages.push_back(text);
  };
  // Exactly k numbers are refused too, since they would form a single column. This test precedes
  // the one on the type, so a request failing both shows only this message.
  if (P <= k) {
    say("At least " + std::to_string(k + 1) + " prognostics are needed for development in " +
            req.NomeSviluppo,
        MsgIcon::Information);
    return out;
  }
  // Type must stay below k so that the reduction threshold k - type is at least 1. The separate
  // limit of 4 matters for sixes, where 5 would otherwise pass.
  if (req.TipoSviluppo < 0 || req.TipoSviluppo >= k || req.TipoSviluppo > 4) {
    say("The development in " + req.NomeSviluppo + " is not compatible with the entered guarantee",
        MsgIcon::Exclamation);
    return out;
  }
  out.built = true;
  const std::vector<int> fixed = fixedPicks(cond);

  int pos[7];
  barra.setMax(static_cast<float>(P - k + 1));
  for (int j = 1; j <= k; ++j) pos[j] = j;
  for (bool more = true; more;) {
    // The positions are contiguous only in the first column for each starting position, so the bar
    // moves once per start: with P 4 and k 2, at 1-2, 2-3 and 3-4.
    if (pos[k] == pos[1] + k - 1) barra.setValue(static_cast<float>(pos[1]));
    // Counted before the filters and the store limit, so the column that finds the store full is
    // included in the total.
    ++out.totali;
    Column col;
    col.k = k;
    for (int j = 1; j <= k; ++j) col.c[j] = out.prognostic[pos[j] - 1];
    if (accepted(col, cond, req.On, req.Relazione, fixed)) {
      // Only sixes can get this far: even all 42 numbers give just 850,668 fives. The break still
      // leads to the labels and the reduction below.
      if (k == 6 && out.condizionate >= 1344905) {
        say("Too many columns or insufficient memory. Givin'up.", MsgIcon::Exclamation);
        break;
      }
      ++out.condizionate;
      Colonna stored{};
      for (int j = 1; j <= k; ++j) stored.Numeri[j] = static_cast<int16_t>(col.c[j]);
      stored.Finale = -1;
      out.columns.push_back(stored);
    }
    // Finds the rightmost position that can still advance, then packs those after it. With P 5 and
    // k 3, 1-4-5 has its last two at their limits, so the first moves and 2-3-4 follows.
    int j = k;
    while (j >= 1 && pos[j] == P - k + j) --j;
    if (j < 1) {
      more = false;
    } else {
      ++pos[j];
      for (int i = j + 1; i <= k; ++i) pos[i] = pos[i - 1] + 1;
    }
  }
  out.LabTotali = std::to_string(out.totali);
  out.LabCondizionate = std::to_string(out.condizionate);
  if (req.TipoSviluppo > 0 && out.condizionate > 0) {
    // Type 1 on sixes, for instance, drops columns sharing five numbers or more with a kept one.
    out.finali = reduce(out.columns, k, k - req.TipoSviluppo, barra);
    out.LabRidotte = std::to_string(out.finali);
  }
  // reduce has already reset the bar, so a reduced build records this zero twice.
  barra.setValue(0);
  return out;
}

}  // namespace kp::systems::oracle
