/*
 * Resets the state of a conditioned-system builder and turns its raw input into the form the
 * filters read. AggiornaFlag maps the check boxes to the tables' flags and to CondizioniAttive,
 * which buildFilterTables consults by RelationSlot, while RecuperaFissi packs the fixed picks into
 * table rows. Both have to run on a Condizioni before its filters are built, or the filters
 * reflect the earlier input.
 */
#include "systems/condizioni.h"

#include "systems/sistema_corrente.h"

namespace kp::systems {

// Leaves CondizioniAttive, NumeroCondizioniAttive and RelazioneCondizioni alone; AggiornaFlag
// rebuilds the first two.
void AzzeraCondizioni(Condizioni& c) {
  auto clear = [](auto& table) {
    table.active = Falso;
    // A zero count is enough to hide the old rows, since loops over a table stop at count.
    table.count = 0;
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
  for (int n = 1; n <= NumeriTotali; ++n) {
    c.NumeriScelti[n] = 0;
    c.SceltaFissi[n] = 0;
    c.SceltaAnd[n] = 0;
    c.SceltaOr[n] = 0;
  }
  // Starts at 0, unlike the number pickers, because zero presences is itself a choice.
  for (int p = 0; p <= GroupTable::MaxPresences; ++p) {
    c.SceltaPresenzeAnd[p] = 0;
    c.SceltaPresenzeOr[p] = 0;
  }
  for (int g = 1; g <= GroupTable::Capacity; ++g) {
    c.GruppiAnd.numberCount[g] = 0;
    c.GruppiAnd.presenceCount[g] = 0;
    c.GruppiOr.numberCount[g] = 0;
    c.GruppiOr.presenceCount[g] = 0;
  }
  c.NumeroSceltaAnd = 0;
  c.NumeroSceltaOr = 0;
  c.NumeroSceltaPresenzeAnd = 0;
  c.NumeroSceltaPresenzeOr = 0;
}

void AggiornaFlag(Condizioni& c, const OnBoxes& on) {
  c.NumeroCondizioniAttive = 0;
  for (int16_t& a : c.CondizioniAttive) a = 0;
  auto checked = [&](TipoCondizione t) { return on[static_cast<size_t>(t)] == OnBox::Checked; };

  // Kept apart from the calls below because Fixed must not raise NumeroCondizioniAttive.
  c.NumeriFissi.active = checked(TipoCondizione::Fixed) ? Vero : Falso;
  auto set = [&](int16_t& active, TipoCondizione t) {
    if (checked(t)) {
      active = Vero;
      ++c.NumeroCondizioniAttive;
    } else {
      active = Falso;
    }
  };
  set(c.GruppiAnd.active, TipoCondizione::AndGroups);
  set(c.GruppiOr.active, TipoCondizione::OrGroups);
  set(c.CondSomme.active, TipoCondizione::Sums);
  set(c.CondPariDispari.active, TipoCondizione::EvenOdd);
  set(c.CondInterruzioni.active, TipoCondizione::Breaks);
  set(c.CondDistanza.active, TipoCondizione::Distance);
  set(c.CondConsecutivi.active, TipoCondizione::ConsecutivePairs);
  set(c.CondNumCons.active, TipoCondizione::ConsecutiveNum);
  set(c.CondParalleli.active, TipoCondizione::Parallelism);
  set(c.CondSimmetrie.active, TipoCondizione::Simmetries);
  set(c.CondFormula7.active, TipoCondizione::FormulasS7);
  set(c.CondFormula6.active, TipoCondizione::FormulasS6);
  set(c.CondFormula14.active, TipoCondizione::FormulasS14);

  // Listed in RelationSlot order, not tab order: Breaks takes place 3 and Distance 4, the reverse
  // of TipoCondizione.
  const int16_t bySlot[KindsOfCondition] = {
      c.NumeriFissi.active,      c.CondSomme.active,     c.CondPariDispari.active,
      c.CondInterruzioni.active, c.CondDistanza.active,  c.CondFormula6.active,
      c.CondFormula7.active,     c.CondFormula14.active, c.CondConsecutivi.active,
      c.CondSimmetrie.active,    c.CondParalleli.active, c.CondNumCons.active,
      c.GruppiAnd.active,        c.GruppiOr.active};
  for (int i = 0; i < KindsOfCondition; ++i)
    if (bySlot[i] != 0) c.CondizioniAttive[i] = 1;
}

void RecuperaFissi(Condizioni& c) {
  int16_t count = 0;
  // Picks 5 and 12 give rows[1][0] = 5, rows[2][0] = 12 and count 2.
  for (int n = 1; n <= NumeriTotali; ++n)
    if (c.SceltaFissi[n] == 1) c.NumeriFissi.rows[++count][0] = static_cast<int16_t>(n);
  c.NumeriFissi.count = count;
}

}  // namespace kp::systems
