#pragma once
// The condition state of a conditioned system: fourteen tables, the pickers, the active kinds
// and the relation. The conditioned builder edits one Condizioni (in a SystemState,
// system_state.h); the current system keeps its own copy of the tables it was built or opened
// with. Zero at start.
#include <array>
#include <cstdint>

#include "platform/core/lottery.h"

namespace kp::systems {

// The kinds in the order of their tabs.
enum class TipoCondizione : int16_t {
  Fixed, Sums, EvenOdd, Distance, Breaks, FormulasS6, FormulasS7, FormulasS14,
  ConsecutivePairs, Simmetries, Parallelism, ConsecutiveNum, AndGroups, OrGroups
};
inline constexpr int KindsOfCondition = 14;

// The places of the kinds in CondizioniAttive (the relation order: Breaks before Distance).
enum RelationSlot : int {
  SlotFixed = 0, SlotSums = 1, SlotEvenOdd = 2, SlotBreaks = 3, SlotDistance = 4,
  SlotFormula6 = 5, SlotFormula7 = 6, SlotFormula14 = 7, SlotConsecutivePairs = 8,
  SlotSimmetries = 9, SlotParallelism = 10, SlotConsecutiveNum = 11, SlotAnd = 12, SlotOr = 13
};

// RelazioneCondizioni values: the index of the relation combo.
enum Relation : int16_t { RelAnd = 0, RelOr = 1, RelXor = 2, RelNot = 3 };

// One kind's table: its active flag (Vero/Falso), its row count and rows 1..Capacity of Width
// values each (rows[0] unused).
template <int Width_, int Capacity_>
struct ConditionTable {
  static constexpr int Width = Width_;
  static constexpr int Capacity = Capacity_;
  int16_t active = 0;
  int16_t count = 0;
  int16_t rows[Capacity_ + 1][Width_] = {};
};

// AND or OR groups (`GruppoPresenze` rows): per group 1..count its numbers (1..42, ascending) and
// its allowed presences (0..6).
struct GroupTable {
  static constexpr int Capacity = 20;
  static constexpr int MaxNumbers = NumeriTotali;
  static constexpr int MaxPresences = 6;
  int16_t active = 0;
  int16_t count = 0;                                       // groups
  int16_t numbers[Capacity + 1][MaxNumbers + 1] = {};      // [g][1..numberCount[g]]
  int16_t numberCount[Capacity + 1] = {};
  int16_t presences[Capacity + 1][MaxPresences + 1] = {};  // [g][1..presenceCount[g]]
  int16_t presenceCount[Capacity + 1] = {};
};

// The fourteen tables: what a conditioned system carries into its file and its summary.
struct ConditionTables {
  ConditionTable<1, NumeriTotali> NumeriFissi;  // Fixed
  ConditionTable<2, 30> CondSomme;              // from, to
  ConditionTable<2, 6> CondPariDispari;         // evens, odds
  ConditionTable<1, 30> CondDistanza;
  ConditionTable<1, 5> CondInterruzioni;
  ConditionTable<7, 30> CondFormula6;           // block counts, -1 = any
  ConditionTable<6, 30> CondFormula7;
  ConditionTable<3, 30> CondFormula14;
  ConditionTable<1, 6> CondConsecutivi;
  ConditionTable<1, 4> CondSimmetrie;
  ConditionTable<1, 4> CondParalleli;
  ConditionTable<1, 6> CondNumCons;
  GroupTable GruppiAnd;
  GroupTable GruppiOr;
};

// The builder's working state: the tables it edits, its pickers and what Compute derives.
struct Condizioni : ConditionTables {
  // Picker state of the conditioned systems window: 1 picked, 0 not.
  int16_t NumeriScelti[NumeriTotali + 1] = {};  // prognostic marks, 1..42
  int16_t SceltaFissi[NumeriTotali + 1] = {};
  int16_t SceltaAnd[NumeriTotali + 1] = {};
  int16_t SceltaOr[NumeriTotali + 1] = {};
  int16_t SceltaPresenzeAnd[GroupTable::MaxPresences + 1] = {};  // 0..6
  int16_t SceltaPresenzeOr[GroupTable::MaxPresences + 1] = {};
  int16_t NumeroSceltaAnd = 0;
  int16_t NumeroSceltaOr = 0;
  int16_t NumeroSceltaPresenzeAnd = 0;
  int16_t NumeroSceltaPresenzeOr = 0;

  // Rebuilt at every Compute; not saved.
  int16_t CondizioniAttive[KindsOfCondition] = {};  // by RelationSlot, 1 active
  int16_t NumeroCondizioniAttive = 0;  // active kinds besides Fixed
  int16_t RelazioneCondizioni = 0;
};

// The state of a kind's "On" check box as the window hands it over.
enum class OnBox : int8_t { Unchecked = 0, Checked = 1, Grayed = 2 };
// The fourteen boxes, indexed by TipoCondizione (tab order).
using OnBoxes = std::array<OnBox, KindsOfCondition>;

// Clears the tables' flags and counts (their rows stay) and the picker state.
void AzzeraCondizioni(Condizioni& conditions);
// Active flags, CondizioniAttive and NumeroCondizioniAttive from the boxes; only Checked counts.
void AggiornaFlag(Condizioni& conditions, const OnBoxes& on);
// NumeriFissi := the picked fixed numbers, ascending.
void RecuperaFissi(Condizioni& conditions);

}  // namespace kp::systems
