/*
 * Turns the active conditions into lookup tables for columns of k numbers, so that a test becomes
 * an index or a sum instead of a walk over rows. buildFilterTables picks the kinds through
 * CondizioniAttive, which must be up to date. Formula tables are indexed by base-7 codes that add
 * up over a column's numbers, and groups use packed 3-bit counters.
 */
#include "systems/filtri.h"

#include <cstddef>


namespace kp::systems {

namespace {

template <class Table, std::size_t Size>
void markValues(uint8_t (&out)[Size], const Table& t) {
  for (int r = 1; r <= t.count && r <= Table::Capacity; ++r) {
    const int v = t.rows[r][0];
    // Values that do not fit the table are ignored, so such a row can never match.
    if (v >= 0 && v < static_cast<int>(Size)) out[v] = 1;
  }
}

// Every way of spreading k numbers over `blocks` blocks, tested against the rows once.
template <class Table>
void fillFormula(std::vector<uint8_t>& out, const Table& t, int k) {
  constexpr int blocks = Table::Width;
  // One base-7 digit per block, as a block holds 0 to 6 of a column's numbers: 3 blocks need 343
  // entries, 7 need 823543.
  uint32_t size = 1;
  for (int b = 0; b < blocks; ++b) size *= 7;
  out.assign(size, 0);
  int counts[blocks] = {};
  auto matches = [&] {
    for (int r = 1; r <= t.count && r <= Table::Capacity; ++r) {
      bool compared = false, failed = false;
      for (int i = 0; i < blocks && !failed; ++i) {
        // -1 accepts any count. A row made only of -1 compares nothing and therefore matches
        // nothing.
        if (t.rows[r][i] == -1) continue;
        compared = true;
        failed = t.rows[r][i] != counts[i];
      }
      if (compared && !failed) return true;
    }
    return false;
  };
  auto spread = [&](auto& self, int block, int left, uint32_t code, uint32_t weight) -> void {
    if (block == blocks - 1) {
      // The last block takes what is left, so only codes whose digits add up to k are tested; the
      // rest stay 0.
      counts[block] = left;
      out[code + weight * static_cast<uint32_t>(left)] = matches() ? 1 : 0;
      return;
    }
    for (int n = 0; n <= left; ++n) {
      counts[block] = n;
      self(self, block + 1, left - n, code + weight * static_cast<uint32_t>(n), weight * 7);
    }
  };
  spread(spread, 0, k, 0, 1);
}

void fillCodes(uint32_t (&code)[NumeriTotali + 1], int step, int blocks) {
  for (int n = 1; n <= NumeriTotali; ++n) {
    // With step 6, number 13 falls in block 2 and gets 7 * 7 = 49. Adding the codes of a column's
    // numbers gives its index in the formula table.
    int b = (n - 1) / step;
    uint32_t w = 1;
    for (int i = 0; i < b && i < blocks; ++i) w *= 7;
    code[n] = w;
  }
}

int groups(const GroupTable& g, uint64_t (&add)[NumeriTotali + 1],
           uint8_t (&allowed)[GroupTable::Capacity]) {
  int count = g.count < 0 ? 0 : (g.count > GroupTable::Capacity ? GroupTable::Capacity : g.count);
  for (int i = 1; i <= count; ++i) {
    uint64_t m = 0;
    for (int j = 1; j <= g.numberCount[i] && j <= GroupTable::MaxNumbers; ++j) {
      const int n = g.numbers[i][j];
      if (n >= 1 && n <= NumeriTotali) m |= uint64_t{1} << n;
    }
    uint8_t a = 0;
    for (int j = 1; j <= g.presenceCount[i] && j <= GroupTable::MaxPresences; ++j) {
      const int p = g.presences[i][j];
      if (p >= 0 && p <= GroupTable::MaxPresences) a = static_cast<uint8_t>(a | (1u << p));
    }
    // Each group owns 3 bits, enough for a count up to 6, and 20 groups fill 60 of the 64. A
    // number in groups 1 and 3 adds 1 + 64 = 65.
    for (int n = 1; n <= NumeriTotali; ++n)
      if ((m >> n) & 1) add[n] |= uint64_t{1} << (3 * (i - 1));
    allowed[i - 1] = a;
  }
  return count;
}

}  // namespace

void buildFilterTables(FilterTables& t, const Condizioni& c, int k) {
  t = FilterTables{};
  const int16_t* on = c.CondizioniAttive;

  if (on[SlotFixed] == 1) {
    const auto& f = c.NumeriFissi;
    t.fixedNeed = f.count < 0 ? 0 : (f.count > f.Capacity ? f.Capacity : f.count);
    for (int i = 1; i <= t.fixedNeed; ++i) {
      const int n = f.rows[i][0];
      if (n >= 1 && n <= NumeriTotali) ++t.fixedMult[n];
    }
    int inRange = 0;
    for (int n = 1; n <= NumeriTotali; ++n) inRange += t.fixedMult[n];
    // Fixed numbers outside 1..42 are in no column: every column lacks them from the start.
    int upTo = t.fixedNeed - inRange;
    for (int n = 0; n <= NumeriTotali; ++n) {
      // Fixed numbers 5 and 12 give 0 below 5, 1 from 5 and 2 from 12 on.
      upTo += t.fixedMult[n];
      t.fixedUpTo[n] = static_cast<uint8_t>(upTo);
    }
  }
  if (on[SlotSums] == 1) {
    const auto& s = c.CondSomme;
    for (int v = 0; v < 256; ++v)
      for (int r = 1; r <= s.count && r <= s.Capacity; ++r)
        if (s.rows[r][0] <= v && v <= s.rows[r][1]) {
          t.sums[v] = 1;
          break;
        }
  }
  if (on[SlotEvenOdd] == 1) {
    const auto& p = c.CondPariDispari;
    for (int r = 1; r <= p.count && r <= p.Capacity; ++r) {
      const int e = p.rows[r][0];
      // A row counts only if its evens and odds add up to k: for k = 6, 4 and 2 sets evens[4],
      // while 4 and 1 is ignored.
      if (e >= 0 && e <= k && p.rows[r][1] == k - e) t.evens[e] = 1;
    }
  }
  if (on[SlotBreaks] == 1) markValues(t.breaks, c.CondInterruzioni);
  if (on[SlotDistance] == 1) markValues(t.distance, c.CondDistanza);
  if (on[SlotConsecutivePairs] == 1) markValues(t.consecutive, c.CondConsecutivi);
  if (on[SlotSimmetries] == 1) markValues(t.symmetric, c.CondSimmetrie);
  if (on[SlotParallelism] == 1) markValues(t.parallel, c.CondParalleli);
  if (on[SlotConsecutiveNum] == 1) markValues(t.run, c.CondNumCons);

  fillCodes(t.code6, 6, 7);
  fillCodes(t.code7, 7, 6);
  fillCodes(t.code14, 14, 3);
  if ((t.formula6On = on[SlotFormula6] == 1)) fillFormula(t.formula6, c.CondFormula6, k);
  if ((t.formula7On = on[SlotFormula7] == 1)) fillFormula(t.formula7, c.CondFormula7, k);
  if ((t.formula14On = on[SlotFormula14] == 1)) fillFormula(t.formula14, c.CondFormula14, k);

  if ((t.andOn = on[SlotAnd] == 1)) t.andCount = groups(c.GruppiAnd, t.andAdd, t.andAllowed);
  if ((t.orOn = on[SlotOr] == 1)) t.orCount = groups(c.GruppiOr, t.orAdd, t.orAllowed);

  for (int i = 0; i < KindsOfCondition; ++i) t.active[i] = on[i] == 1;
}

}  // namespace kp::systems
