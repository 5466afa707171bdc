#pragma once
// The condition state of a conditioned system: fourteen tables, the pickers, the active kinds
// and the relation. One program-wide instance, zero at start.
#include <array>
#include <cstdint>

namespace kp::systems {

// The kinds in the order of their tabs.
enum class TipoCondizione : int16_t {
  Fixed, Sums, EvenOdd, Distance, Breaks, FormulasS6, FormulasS7, FormulasS14,
  ConsecutivePairs, Simmetries, Parallelism, ConsecutiveNum, AndGroups, OrGroups
};

// Positions of CondizioniAttive and of the enumeration's result vector (Breaks before Distance).
enum PosizioneRelazione : int {
  PosFissi = 0, PosSomme = 1, PosPariDispari = 2, PosInterruzioni = 3, PosDistanza = 4,
  PosFormula6 = 5, PosFormula7 = 6, PosFormula14 = 7, PosConsecutivi = 8, PosSimmetrie = 9,
  PosParalleli = 10, PosNumCons = 11, PosAnd = 12, PosOr = 13
};

// RelazioneCondizioni values.
enum Relazione : int16_t { RelAnd = 0, RelOr = 1, RelXor = 2, RelNot = 3 };

// A kind's table: active flag (-1/0), row count, rows 1..Capacita of Larghezza values each
// (Righe[0] unused).
template <int Larghezza, int Capacita>
struct TabellaCondizioni {
  static constexpr int Width = Larghezza;
  static constexpr int Capacity = Capacita;
  int16_t Flag = 0;
  int16_t Numero = 0;
  int16_t Righe[Capacita + 1][Larghezza] = {};
};

// AND or OR groups: per group 1..20 its numbers (1..42, ascending) and allowed presences (0..6).
struct TabellaGruppi {
  static constexpr int Capacity = 20;
  static constexpr int MaxNumeri = 42;
  static constexpr int MaxPresenze = 6;
  int16_t Flag = 0;
  int16_t Numero = 0;                                    // group count
  int16_t Numeri[Capacity + 1][MaxNumeri + 1] = {};      // [g][1..NumeroNumeri[g]]
  int16_t NumeroNumeri[Capacity + 1] = {};
  int16_t Presenze[Capacity + 1][MaxPresenze + 1] = {};  // [g][1..NumeroPresenze[g]]
  int16_t NumeroPresenze[Capacity + 1] = {};
};

struct Condizioni {
  TabellaCondizioni<1, 42> NumeriFissi;      // Fixed
  TabellaCondizioni<2, 30> CondSomme;        // from, to
  TabellaCondizioni<2, 6> CondPariDispari;   // evens, odds
  TabellaCondizioni<1, 30> CondDistanza;
  TabellaCondizioni<1, 5> CondInterruzioni;
  TabellaCondizioni<7, 30> CondFormula6;     // block counts, -1 = any
  TabellaCondizioni<6, 30> CondFormula7;
  TabellaCondizioni<3, 30> CondFormula14;
  TabellaCondizioni<1, 6> CondConsecutivi;
  TabellaCondizioni<1, 4> CondSimmetrie;
  TabellaCondizioni<1, 4> CondParalleli;
  TabellaCondizioni<1, 6> CondNumCons;
  TabellaGruppi GruppiAnd;
  TabellaGruppi GruppiOr;

  // Picker state: 1 picked, 0 not.
  int16_t NumeriScelti[43] = {};  // prognostic marks, 1..42
  int16_t SceltaFissi[43] = {};
  int16_t SceltaAnd[43] = {};
  int16_t SceltaOr[43] = {};
  int16_t SceltaPresenzeAnd[7] = {};  // 0..6
  int16_t SceltaPresenzeOr[7] = {};
  int16_t NumeroSceltaAnd = 0;
  int16_t NumeroSceltaOr = 0;
  int16_t NumeroSceltaPresenzeAnd = 0;
  int16_t NumeroSceltaPresenzeOr = 0;

  // Rebuilt at every Compute.
  int16_t CondizioniAttive[14] = {};  // by PosizioneRelazione, 1 active
  int16_t NumeroCondizioniAttive = 0; // active kinds 1..13 (Fixed not counted)
  int16_t RelazioneCondizioni = 0;

  // The column under test: positions p1 < .. < pk into Pronostico (index 0 unused).
  int16_t PosizioniColonna[7] = {};
};

Condizioni& condizioni();

// The state of a kind's "On" check box as the window hands it over.
enum class OnBox : int8_t { Unchecked = 0, Checked = 1, Grayed = 2 };
// The fourteen boxes, indexed by TipoCondizione (tab order).
using OnBoxes = std::array<OnBox, 14>;

// Clears the tables' flags and counts (their rows stay) and the picker state.
void AzzeraCondizioni();
// Active flags, CondizioniAttive and NumeroCondizioniAttive from the boxes; only Checked counts.
void AggiornaFlag(const OnBoxes& on);
// NumeriFissi := the picked fixed numbers, ascending.
void RecuperaFissi();

// The filters of the column under test (PosizioniColonna into Pronostico, k = DimensioneSviluppo):
// Vero when the column satisfies the kind. A kind with no rows is satisfied by no column, except
// Fixed (nothing to hold) and AND groups (no group can fail).
int16_t ControllaFissi();
int16_t ControllaSomme();
int16_t ControllaPariDispari();
int16_t ControllaInterruzioni();
int16_t ControllaDistanza();
int16_t ControllaFormulaPasso6();
int16_t ControllaFormulaPasso7();
int16_t ControllaFormulaPasso14();
int16_t ControllaConsecutivi();
int16_t ControllaSimmetrie();
int16_t ControllaParalleli();
int16_t ControllaNumCons();
int16_t ControllaAnd();
int16_t ControllaOr();

// The relation test for `satisfied` active kinds (1..13) satisfied by a column, under
// RelazioneCondizioni and NumeroCondizioniAttive; an unknown relation passes nothing.
bool relationPasses(int satisfied);
// The whole test of the column under test: every active filter, the relation, and Fixed on top.
bool columnAccepted();

}  // namespace kp::systems
