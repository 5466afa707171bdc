#include "systems/condizioni.h"

#include <cstdlib>

#include "systems/sistema_corrente.h"

namespace kp::systems {

Condizioni& condizioni() {
  static Condizioni instance;
  return instance;
}

void AzzeraCondizioni() {
  Condizioni& c = condizioni();
  auto clear = [](auto& table) {
    table.Flag = 0;
    table.Numero = 0;
  };
  clear(c.NumeriFissi);
  clear(c.CondSomme);
  clear(c.CondPariDispari);
  clear(c.CondDistanza);
  clear(c.CondInterruzioni);
  clear(c.CondFormula6);
  clear(c.CondFormula7);
  clear(c.CondFormula14);
  clear(c.CondConsecutivi);
  clear(c.CondSimmetrie);
  clear(c.CondParalleli);
  clear(c.CondNumCons);
  clear(c.GruppiAnd);
  clear(c.GruppiOr);
  for (int n = 1; n <= 42; ++n) {
    c.NumeriScelti[n] = 0;
    c.SceltaFissi[n] = 0;
    c.SceltaAnd[n] = 0;
    c.SceltaOr[n] = 0;
  }
  for (int p = 0; p <= 6; ++p) {
    c.SceltaPresenzeAnd[p] = 0;
    c.SceltaPresenzeOr[p] = 0;
  }
  for (int g = 1; g <= TabellaGruppi::Capacity; ++g) {
    c.GruppiAnd.NumeroNumeri[g] = 0;
    c.GruppiAnd.NumeroPresenze[g] = 0;
    c.GruppiOr.NumeroNumeri[g] = 0;
    c.GruppiOr.NumeroPresenze[g] = 0;
  }
  c.NumeroSceltaAnd = 0;
  c.NumeroSceltaOr = 0;
  c.NumeroSceltaPresenzeAnd = 0;
  c.NumeroSceltaPresenzeOr = 0;
}

void AggiornaFlag(const OnBoxes& on) {
  Condizioni& c = condizioni();
  c.NumeroCondizioniAttive = 0;
  for (int16_t& a : c.CondizioniAttive) a = 0;
  auto checked = [&](TipoCondizione t) { return on[static_cast<size_t>(t)] == OnBox::Checked; };

  c.NumeriFissi.Flag = checked(TipoCondizione::Fixed) ? Vero : Falso;
  auto set = [&](int16_t& flag, TipoCondizione t) {
    if (checked(t)) {
      flag = Vero;
      ++c.NumeroCondizioniAttive;
    } else {
      flag = Falso;
    }
  };
  set(c.GruppiAnd.Flag, TipoCondizione::AndGroups);
  set(c.GruppiOr.Flag, TipoCondizione::OrGroups);
  set(c.CondSomme.Flag, TipoCondizione::Sums);
  set(c.CondPariDispari.Flag, TipoCondizione::EvenOdd);
  set(c.CondInterruzioni.Flag, TipoCondizione::Breaks);
  set(c.CondDistanza.Flag, TipoCondizione::Distance);
  set(c.CondConsecutivi.Flag, TipoCondizione::ConsecutivePairs);
  set(c.CondNumCons.Flag, TipoCondizione::ConsecutiveNum);
  set(c.CondParalleli.Flag, TipoCondizione::Parallelism);
  set(c.CondSimmetrie.Flag, TipoCondizione::Simmetries);
  set(c.CondFormula7.Flag, TipoCondizione::FormulasS7);
  set(c.CondFormula6.Flag, TipoCondizione::FormulasS6);
  set(c.CondFormula14.Flag, TipoCondizione::FormulasS14);

  const int16_t flags[14] = {
      c.NumeriFissi.Flag,     c.CondSomme.Flag,       c.CondPariDispari.Flag,
      c.CondInterruzioni.Flag, c.CondDistanza.Flag,   c.CondFormula6.Flag,
      c.CondFormula7.Flag,    c.CondFormula14.Flag,   c.CondConsecutivi.Flag,
      c.CondSimmetrie.Flag,   c.CondParalleli.Flag,   c.CondNumCons.Flag,
      c.GruppiAnd.Flag,       c.GruppiOr.Flag};
  for (int i = 0; i < 14; ++i)
    if (flags[i] != 0) c.CondizioniAttive[i] = 1;
}

void RecuperaFissi() {
  Condizioni& c = condizioni();
  int16_t count = 0;
  for (int n = 1; n <= 42; ++n)
    if (c.SceltaFissi[n] == 1) c.NumeriFissi.Righe[++count][0] = static_cast<int16_t>(n);
  c.NumeriFissi.Numero = count;
}

namespace {

// The column under test, c[1..k].
struct Column {
  int k;
  int c[7];
};

Column current() {
  const SistemaCorrente& s = sistemaCorrente();
  const Condizioni& cond = condizioni();
  Column col{};
  col.k = s.DimensioneSviluppo;
  if (col.k < 0) col.k = 0;
  if (col.k > 6) col.k = 6;
  for (int j = 1; j <= col.k; ++j) {
    int p = cond.PosizioniColonna[j];
    col.c[j] = (p >= 1 && p <= 42) ? s.Pronostico[p] : 0;
  }
  return col;
}

int16_t flag(bool b) { return b ? Vero : Falso; }

// A one-value kind: some row holds `value`.
template <class Table>
int16_t someRowEquals(const Table& t, int value) {
  for (int r = 1; r <= t.Numero && r <= Table::Capacity; ++r)
    if (t.Righe[r][0] == value) return Vero;
  return Falso;
}

template <class Table>
int16_t formula(const Table& t, int step) {
  const Column col = current();
  int blocks[Table::Width] = {};
  for (int j = 1; j <= col.k; ++j) {
    int b = (col.c[j] - 1) / step;
    if (b >= 0 && b < Table::Width) ++blocks[b];
  }
  for (int r = 1; r <= t.Numero && r <= Table::Capacity; ++r) {
    bool compared = false, failed = false;
    for (int i = 0; i < Table::Width && !failed; ++i) {
      if (t.Righe[r][i] == -1) continue;
      compared = true;
      failed = t.Righe[r][i] != blocks[i];
    }
    if (compared && !failed) return Vero;
  }
  return Falso;
}

int presences(const TabellaGruppi& t, int g, const Column& col) {
  int p = 0;
  for (int j = 1; j <= col.k; ++j) {
    for (int i = 1; i <= t.NumeroNumeri[g] && i <= TabellaGruppi::MaxNumeri; ++i) {
      if (t.Numeri[g][i] == col.c[j]) {
        ++p;
        break;
      }
    }
  }
  return p;
}

bool groupSatisfied(const TabellaGruppi& t, int g, const Column& col) {
  const int p = presences(t, g, col);
  for (int i = 1; i <= t.NumeroPresenze[g] && i <= TabellaGruppi::MaxPresenze; ++i)
    if (t.Presenze[g][i] == p) return true;
  return false;
}

}  // namespace

int16_t ControllaFissi() {
  const Column col = current();
  const auto& t = condizioni().NumeriFissi;
  const int count = t.Numero < 0 ? 0 : (t.Numero > t.Capacity ? t.Capacity : t.Numero);
  int m = 0;
  for (int j = 1; j <= col.k; ++j)
    for (int i = 1; i <= count; ++i)
      if (col.c[j] == t.Righe[i][0]) ++m;
  return flag(m == count);
}

int16_t ControllaSomme() {
  const Column col = current();
  int s = 0;
  for (int j = 1; j <= col.k; ++j) s += col.c[j];
  const auto& t = condizioni().CondSomme;
  for (int r = 1; r <= t.Numero && r <= t.Capacity; ++r)
    if (t.Righe[r][0] <= s && s <= t.Righe[r][1]) return Vero;
  return Falso;
}

int16_t ControllaPariDispari() {
  const Column col = current();
  int e = 0, o = 0;
  for (int j = 1; j <= col.k; ++j) (col.c[j] % 2 == 0 ? e : o)++;
  const auto& t = condizioni().CondPariDispari;
  for (int r = 1; r <= t.Numero && r <= t.Capacity; ++r)
    if (t.Righe[r][0] == e && t.Righe[r][1] == o) return Vero;
  return Falso;
}

int16_t ControllaInterruzioni() {
  const Column col = current();
  int b = 0;
  for (int j = 2; j <= col.k; ++j)
    if (col.c[j] % 2 != col.c[j - 1] % 2) ++b;
  return someRowEquals(condizioni().CondInterruzioni, b);
}

int16_t ControllaDistanza() {
  const Column col = current();
  int d = 1000;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j) {
      int diff = std::abs(col.c[i] - col.c[j]);
      if (diff < d) d = diff;
    }
  return someRowEquals(condizioni().CondDistanza, d);
}

int16_t ControllaFormulaPasso6() { return formula(condizioni().CondFormula6, 6); }
int16_t ControllaFormulaPasso7() { return formula(condizioni().CondFormula7, 7); }
int16_t ControllaFormulaPasso14() { return formula(condizioni().CondFormula14, 14); }

int16_t ControllaConsecutivi() {
  const Column col = current();
  int n = 0;
  for (int j = 2; j <= col.k; ++j)
    if (col.c[j] - col.c[j - 1] == 1) ++n;
  return someRowEquals(condizioni().CondConsecutivi, n);
}

int16_t ControllaSimmetrie() {
  const Column col = current();
  int n = 0;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j)
      if (col.c[i] + col.c[j] == 43) ++n;
  return someRowEquals(condizioni().CondSimmetrie, n);
}

int16_t ControllaParalleli() {
  const Column col = current();
  int n = 0;
  for (int i = 1; i <= col.k; ++i)
    for (int j = i + 1; j <= col.k; ++j)
      if (std::abs(col.c[i] - col.c[j]) == 21) ++n;
  return someRowEquals(condizioni().CondParalleli, n);
}

int16_t ControllaNumCons() {
  const Column col = current();
  int run = 1, longest = 1;
  for (int j = 1; j <= col.k - 1; ++j) {
    run = std::abs(col.c[j] - col.c[j + 1]) == 1 ? run + 1 : 1;
    if (run > longest) longest = run;
  }
  return someRowEquals(condizioni().CondNumCons, longest);
}

int16_t ControllaAnd() {
  const Column col = current();
  const TabellaGruppi& t = condizioni().GruppiAnd;
  for (int g = 1; g <= t.Numero && g <= TabellaGruppi::Capacity; ++g)
    if (!groupSatisfied(t, g, col)) return Falso;
  return Vero;
}

int16_t ControllaOr() {
  const Column col = current();
  const TabellaGruppi& t = condizioni().GruppiOr;
  for (int g = 1; g <= t.Numero && g <= TabellaGruppi::Capacity; ++g)
    if (groupSatisfied(t, g, col)) return Vero;
  return Falso;
}

bool relationPasses(int satisfied) {
  const Condizioni& c = condizioni();
  switch (c.RelazioneCondizioni) {
    case RelAnd: return satisfied == c.NumeroCondizioniAttive;
    case RelOr: return satisfied >= 1;
    case RelXor: return satisfied == 1;
    case RelNot: return satisfied == 0;
    default: return false;
  }
}

bool columnAccepted() {
  const Condizioni& c = condizioni();
  using Filter = int16_t (*)();
  static constexpr Filter filters[14] = {
      ControllaFissi,         ControllaSomme,         ControllaPariDispari,
      ControllaInterruzioni,  ControllaDistanza,      ControllaFormulaPasso6,
      ControllaFormulaPasso7, ControllaFormulaPasso14, ControllaConsecutivi,
      ControllaSimmetrie,     ControllaParalleli,     ControllaNumCons,
      ControllaAnd,           ControllaOr};
  int16_t results[14] = {Vero};
  for (int i = 0; i < 14; ++i)
    if (c.CondizioniAttive[i] == 1) results[i] = filters[i]();
  int a = 0;
  for (int i = 1; i < 14; ++i)
    if (c.CondizioniAttive[i] == 1 && results[i] != 0) ++a;
  return results[0] != 0 && relationPasses(a);
}

}  // namespace kp::systems
