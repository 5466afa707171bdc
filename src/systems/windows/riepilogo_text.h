#pragma once
// What the system summary shows, as texts computed from the current system: the prognostic, the
// development lines and, for a conditioned system, one filters column per active kind. Plain C++,
// shared with the printout.
#include <string>
#include <vector>

#include "systems/system_state.h"

namespace kp::systems {

// "Set of two" .. "Set of six" by k; empty for any other size.
std::string setSizeName(int k);
// "Complete", "Reduced N-1" .. "Reduced N-4", or "Orthogonal" with its guarantee (" with
// guarantee of double with 2 drawn numbers" ..); "Orthogonal" alone for a guarantee outside 0..2.
std::string kindName(const SistemaCorrente& system);

// One grid column of the filters: the header, its width and one cell per row of the kind.
struct FiltersColumn {
  std::string header;
  int widthTwips = 0;
  std::vector<std::string> cells;  // rows 1, 2, ... of the grid
};

struct SystemSummary {
  std::string prognostic;  // the prognostic label: "3 - 7 - 12 - 25"
  std::string numeri, labFrSvl, labTpSvl, condizionate, ridotte;
  bool orthogonal = false;  // the filters grid stays as laid out, empty
  std::vector<FiltersColumn> filters;  // active kinds in the summary's order
  // Lines of each grid row 1.. (a group of more than 8 numbers takes more than one); as many
  // entries as the longest column has cells.
  std::vector<int> rowLines;
};

// A line break (character 13) inside a group cell, after every 8th number.
inline constexpr char kGroupLineBreak = '\r';

SystemSummary systemSummary(const SystemState& state);

// "1, 5, 9 -> (0, 2)": a group's numbers, then its allowed presences.
std::string groupText(const GroupTable& table, int group);

}  // namespace kp::systems
