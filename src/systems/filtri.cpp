#include "systems/filtri.h"

#include <cstddef>

#include "systems/condizioni.h"

namespace kp::systems {

namespace {

template <class Table, std::size_t Size>
void markValues(uint8_t (&out)[Size], const Table& t) {
  for (int r = 1; r <= t.Numero && r <= Table::Capacity; ++r) {
    const int v = t.Righe[r][0];
    if (v >= 0 && v < static_cast<int>(Size)) out[v] = 1;
  }
}

// Every way of spreading k numbers over `blocks` blocks, tested against the rows once.
template <class Table>
void fillFormula(std::vector<uint8_t>& out, const Table& t, int k) {
  constexpr int blocks = Table::Width;
  uint32_t size = 1;
  for (int b = 0; b < blocks; ++b) size *= 7;
  out.assign(size, 0);
  int counts[blocks] = {};
  auto matches = [&] {
    for (int r = 1; r <= t.Numero && r <= Table::Capacity; ++r) {
      bool compared = false, failed = false;
      for (int i = 0; i < blocks && !failed; ++i) {
        if (t.Righe[r][i] == -1) continue;
        compared = true;
        failed = t.Righe[r][i] != counts[i];
      }
      if (compared && !failed) return true;
    }
    return false;
  };
  auto spread = [&](auto& self, int block, int left, uint32_t code, uint32_t weight) -> void {
    if (block == blocks - 1) {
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

void fillCodes(uint32_t (&code)[43], int step, int blocks) {
  for (int n = 1; n <= 42; ++n) {
    int b = (n - 1) / step;
    uint32_t w = 1;
    for (int i = 0; i < b && i < blocks; ++i) w *= 7;
    code[n] = w;
  }
}

int groups(const TabellaGruppi& g, uint64_t (&add)[43], uint8_t (&allowed)[20]) {
  int count = g.Numero < 0 ? 0 : (g.Numero > TabellaGruppi::Capacity ? TabellaGruppi::Capacity
                                                                     : g.Numero);
  for (int i = 1; i <= count; ++i) {
    uint64_t m = 0;
    for (int j = 1; j <= g.NumeroNumeri[i] && j <= TabellaGruppi::MaxNumeri; ++j) {
      const int n = g.Numeri[i][j];
      if (n >= 1 && n <= 42) m |= uint64_t{1} << n;
    }
    uint8_t a = 0;
    for (int j = 1; j <= g.NumeroPresenze[i] && j <= TabellaGruppi::MaxPresenze; ++j) {
      const int p = g.Presenze[i][j];
      if (p >= 0 && p <= 6) a = static_cast<uint8_t>(a | (1u << p));
    }
    for (int n = 1; n <= 42; ++n)
      if ((m >> n) & 1) add[n] |= uint64_t{1} << (3 * (i - 1));
    allowed[i - 1] = a;
  }
  return count;
}

}  // namespace

void buildFilterTables(FilterTables& t, int k) {
  t = FilterTables{};
  const Condizioni& c = condizioni();
  const int16_t* on = c.CondizioniAttive;

  if (on[PosFissi] == 1) {
    const auto& f = c.NumeriFissi;
    t.fixedNeed = f.Numero < 0 ? 0 : (f.Numero > f.Capacity ? f.Capacity : f.Numero);
    for (int i = 1; i <= t.fixedNeed; ++i) {
      const int n = f.Righe[i][0];
      if (n >= 1 && n <= 42) ++t.fixedMult[n];
    }
    int inRange = 0;
    for (int n = 1; n <= 42; ++n) inRange += t.fixedMult[n];
    // Fixed numbers outside 1..42 are in no column: every column lacks them from the start.
    int upTo = t.fixedNeed - inRange;
    for (int n = 0; n <= 42; ++n) {
      upTo += t.fixedMult[n];
      t.fixedUpTo[n] = static_cast<uint8_t>(upTo);
    }
  }
  if (on[PosSomme] == 1) {
    const auto& s = c.CondSomme;
    for (int v = 0; v < 256; ++v)
      for (int r = 1; r <= s.Numero && r <= s.Capacity; ++r)
        if (s.Righe[r][0] <= v && v <= s.Righe[r][1]) {
          t.sums[v] = 1;
          break;
        }
  }
  if (on[PosPariDispari] == 1) {
    const auto& p = c.CondPariDispari;
    for (int r = 1; r <= p.Numero && r <= p.Capacity; ++r) {
      const int e = p.Righe[r][0];
      if (e >= 0 && e <= k && p.Righe[r][1] == k - e) t.evens[e] = 1;
    }
  }
  if (on[PosInterruzioni] == 1) markValues(t.breaks, c.CondInterruzioni);
  if (on[PosDistanza] == 1) markValues(t.distance, c.CondDistanza);
  if (on[PosConsecutivi] == 1) markValues(t.consecutive, c.CondConsecutivi);
  if (on[PosSimmetrie] == 1) markValues(t.symmetric, c.CondSimmetrie);
  if (on[PosParalleli] == 1) markValues(t.parallel, c.CondParalleli);
  if (on[PosNumCons] == 1) markValues(t.run, c.CondNumCons);

  fillCodes(t.code6, 6, 7);
  fillCodes(t.code7, 7, 6);
  fillCodes(t.code14, 14, 3);
  if ((t.formula6On = on[PosFormula6] == 1)) fillFormula(t.formula6, c.CondFormula6, k);
  if ((t.formula7On = on[PosFormula7] == 1)) fillFormula(t.formula7, c.CondFormula7, k);
  if ((t.formula14On = on[PosFormula14] == 1)) fillFormula(t.formula14, c.CondFormula14, k);

  if ((t.andOn = on[PosAnd] == 1)) t.andCount = groups(c.GruppiAnd, t.andAdd, t.andAllowed);
  if ((t.orOn = on[PosOr] == 1)) t.orCount = groups(c.GruppiOr, t.orAdd, t.orAllowed);

  for (int a = 0; a <= 13; ++a) t.relation[a] = relationPasses(a) ? 1 : 0;
  for (int i = 0; i < 14; ++i) t.active[i] = on[i] == 1;
}

}  // namespace kp::systems
