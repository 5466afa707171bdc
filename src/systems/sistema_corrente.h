#pragma once
// The current betting system `SistemaCorrente`: what it was built from, how, its counts and its
// column store. Plain C++; the one instance lives in a SystemState (system_state.h).
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/core/lottery.h"
#include "systems/condizioni.h"

namespace kp::systems {

// Flags are 16-bit, as the system file holds them: -1 set, 0 clear, tested for non-zero.
constexpr int16_t Vero = -1;
constexpr int16_t Falso = 0;

// The largest column: a set of six, as many numbers as a drawing.
constexpr int MaxDimensione = NumeriPerEstrazione;
constexpr int MinDimensione = 2;

// One stored column. Numeri[1..k] ascending; Numeri[0] unused; positions above k keep what an
// earlier, larger build left there.
struct Colonna {
  int16_t Numeri[MaxDimensione + 1];
  int16_t Finale;  // Vero: the column belongs to the final system
};
static_assert(sizeof(Colonna) == 16);

// How the current system was developed (`TipoSistema`, with the values the system file holds).
// Orthogonal is this one value: there is no second flag to disagree with it.
enum class SystemKind : int16_t {
  Orthogonal = -1,
  Complete = 0,
  ReducedN1 = 1,
  ReducedN2 = 2,
  ReducedN3 = 3,
  ReducedN4 = 4,
};
inline constexpr int16_t fileValue(SystemKind kind) { return static_cast<int16_t>(kind); }
// By how many numbers a conditioned kind lowers the guarantee: 0 Complete, 1..4 Reduced N-1..N-4.
inline constexpr int reduction(SystemKind kind) {
  return kind == SystemKind::Orthogonal ? 0 : static_cast<int>(kind);
}
// The kinds the development combo lists, by index 0..4.
inline constexpr int KindsOfDevelopment = 5;

// Records 1..CapacitaArchivio (index 0 unused), allocated once at full capacity and zeroed, never
// resized. Its pages are taken from the system as they are first written, so an instance costs
// little until a large system is built.
class ColumnStore {
 public:
  ColumnStore();
  Colonna& operator[](int32_t record) { return records_[static_cast<size_t>(record)]; }
  const Colonna& operator[](int32_t record) const { return records_[static_cast<size_t>(record)]; }
  Colonna* data() { return records_.get(); }
  const Colonna* data() const { return records_.get(); }

 private:
  struct Release {
    void operator()(Colonna* p) const { std::free(p); }
  };
  std::unique_ptr<Colonna[], Release> records_;
};

struct SistemaCorrente {
  SystemKind TipoSistema = SystemKind::Complete;
  int16_t GaranziaOrtogonale = 0;  // 0..2: covers subsets of t = value + 2 numbers
  int16_t NumeroPronostici = 0;    // P
  int16_t Pronostico[NumeriTotali + 1] = {};  // positions 1..P ascending; 0 unused
  int32_t ColonneTotali = 0;
  int32_t ColonneCondizionate = 0;
  int32_t ColonneFinali = 0;
  int16_t DimensioneColonne = 0;    // k of the stored columns
  int32_t NumeroRecordColonne = 0;  // N: records 1..N are the system
  ColumnStore ArchivioColonne;
  // The conditions a conditioned system was built with (taken at Compute) or opened with; only
  // the kinds whose flag is set belong to it. What the builder edits afterwards is its own until
  // the next Compute.
  ConditionTables conditions;

  SistemaCorrente() = default;
  SistemaCorrente(const SistemaCorrente&) = delete;
  SistemaCorrente& operator=(const SistemaCorrente&) = delete;

  // `SistemaOrtogonale`: the system came from the orthogonal builder (or an orthogonal file).
  bool isOrthogonal() const { return TipoSistema == SystemKind::Orthogonal; }
};

}  // namespace kp::systems
