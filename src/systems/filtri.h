#pragma once
// The active conditions turned into lookup tables by column property, so that testing a column
// costs a few table reads. Built once per Compute from the condition tables (after AggiornaFlag
// and RecuperaFissi); inactive kinds leave their tables at 0 (never satisfied, never counted).
#include <cstdint>
#include <vector>

#include "systems/condizioni.h"

namespace kp::systems {

struct FilterTables {
  // Per property value: 1 when the kind is active and some row matches that value.
  uint8_t sums[256] = {};        // sum of the column
  uint8_t evens[8] = {};         // evens (odds = k - evens)
  uint8_t breaks[8] = {};        // parity changes between neighbours
  uint8_t distance[64] = {};     // smallest gap
  uint8_t consecutive[8] = {};   // rising neighbours differing by 1
  uint8_t symmetric[8] = {};     // pairs adding up to 43
  uint8_t parallel[8] = {};      // pairs 21 apart
  uint8_t run[8] = {};           // longest run of consecutive numbers

  // Formulas: block counts packed in base 7, one digit per block (block 1 lowest).
  bool formula6On = false, formula7On = false, formula14On = false;
  std::vector<uint8_t> formula6, formula7, formula14;
  uint32_t code6[NumeriTotali + 1] = {}, code7[NumeriTotali + 1] = {},
      code14[NumeriTotali + 1] = {};  // what number n adds to the code

  // Fixed: the column holds them all when the sum of fixedMult over its numbers is fixedNeed.
  // fixedUpTo[n]: the part of fixedNeed made of numbers up to n (an ascending column that lacks
  // one of them after reaching n can never hold them all).
  uint8_t fixedMult[NumeriTotali + 1] = {};
  uint8_t fixedUpTo[NumeriTotali + 1] = {};
  int fixedNeed = 0;

  // Groups: a column's presences in every group packed 3 bits per group (group g at bit 3g), so
  // that adding number n adds groupAdd[n]; allowed presences as a bit mask (bit p).
  bool andOn = false, orOn = false;
  int andCount = 0, orCount = 0;
  uint64_t andAdd[NumeriTotali + 1] = {}, orAdd[NumeriTotali + 1] = {};
  uint8_t andAllowed[GroupTable::Capacity] = {}, orAllowed[GroupTable::Capacity] = {};

  // CondizioniAttive as booleans, by RelationSlot.
  bool active[KindsOfCondition] = {};
};

// k = the size of the columns to test.
void buildFilterTables(FilterTables& tables, const Condizioni& conditions, int k);

}  // namespace kp::systems
