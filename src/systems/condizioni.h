#pragma once
// The condition state of a conditioned system: fourteen tables, the pickers, the active kinds
// and the relation. One program-wide instance, zero at start.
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

}  // namespace kp::systems
