#pragma once
// The orthogonal build: every column of size k over the prognostic goes into the store, and a
// greedy cover by descending level marks as final the columns that hold every t numbers of the
// prognostic together at least once.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/system_state.h"

namespace kp::systems {

// What the orthogonal systems window hands over on "Compute".
struct OrthogonalRequest {
  // Marks 1..42: 1 for a number in the prognostic.
  std::array<int16_t, NumeriTotali + 1> NumeriSceltiOrtogonali{};
  int k = 3;             // the set size, "Develop in:" index + 3 (3..6)
  int TipoSviluppo = 0;  // guarantee combo index g: covers subsets of t = g + 2 numbers
};

struct OrthogonalResult {
  BuildStatus status = BuildStatus::InvalidRequest;
  std::string message;  // the text of the message shown, empty when none was
  // The two labels of the "Columns summary" frame; empty when the build was refused.
  std::string LabIniziali, LabFinali;
  int32_t ColonneTotali = 0, ColonneFinali = 0;
};

// "Compute" of the orthogonal systems window, on `state`. A size outside 3..6 or a guarantee
// index outside 0..2 (no window offers them) leaves everything as it was.
OrthogonalResult SviluppaOrtogonale(const OrthogonalRequest& request, SystemState& state,
                                    MessageService& messages, Progress& barra);

}  // namespace kp::systems
