#pragma once
// The orthogonal build: every column of size k over the prognostic goes into the store, and a
// greedy cover by descending level marks as final the columns that hold every t numbers of the
// prognostic together at least once.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

// What the orthogonal systems window hands over on "Compute".
struct SceltaOrtogonale {
  std::array<int16_t, 43> NumeriSceltiOrtogonali{};  // marks 1..42: 1 in the prognostic
  int16_t DimensioneSviluppo = 3;                    // k, 3..6
  int TipoSviluppo = 0;                              // guarantee combo index g: t = g + 2
  // Closes the column view if it is open (it shows a store about to change).
  std::function<void()> chiudiVistaColonne;
};

// The two labels of the "Columns summary" frame.
struct EtichetteOrtogonale {
  std::string LabIniziali;
  std::string LabFinali;
};

// Builds the orthogonal system into the current system `sistema`. A size outside 3..6 or a
// guarantee index outside 0..2 (no window offers them) leaves everything as it was.
EtichetteOrtogonale SviluppaOrtogonale(const SceltaOrtogonale& scelta, SistemaCorrente& sistema,
                                       MessageService& msgs, Progress& bar);

// The same on the program's current system.
inline EtichetteOrtogonale SviluppaOrtogonale(const SceltaOrtogonale& scelta,
                                              MessageService& msgs, Progress& bar) {
  return SviluppaOrtogonale(scelta, sistemaCorrente(), msgs, bar);
}

// Message texts of the build.
inline constexpr const char* kTroppeColonneOrtogonale =
    "Too many columns or insufficient memory. Givin'up";
inline constexpr const char* kMemoriaInsufficiente =
    "Insufficient memory. Enter fewer prognostic or lower the bet";

}  // namespace kp::systems
