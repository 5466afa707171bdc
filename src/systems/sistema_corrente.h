#pragma once
// The one current betting system: what it was built from, how, its counts and its column store.
// Plain C++; one program-wide instance.
#include <cstdint>
#include <functional>
#include <memory>

namespace kp::systems {

// One more than C(34,6): every six from up to 34 prognostic numbers fits.
constexpr int32_t CapacitaArchivio = 1344905;

// Boolean flags are 16-bit: -1 true, 0 false, tested for non-zero.
constexpr int16_t Vero = -1;
constexpr int16_t Falso = 0;

// One stored column. Numeri[1..k] ascending; Numeri[0] unused; positions above k keep what an
// earlier, larger build left there.
struct Colonna {
  int16_t Numeri[7];
  int16_t Finale;
};
static_assert(sizeof(Colonna) == 16);

struct SistemaCorrente {
  int16_t SistemaOrtogonale = 0;   // -1 orthogonal, 0 conditioned (or none yet)
  int16_t DimensioneSviluppo = 0;  // k chosen on the builder window in force (not saved)
  int16_t TipoSistema = 0;         // 0 Complete, 1..4 Reduced N-1..N-4, -1 orthogonal
  int16_t GaranziaOrtogonale = 0;  // 0..2: covers subsets of t = value + 2
  int16_t NumeroPronostici = 0;    // P
  int16_t Pronostico[43] = {};     // positions 1..P ascending; 0 unused
  int32_t ColonneTotali = 0;
  int32_t ColonneCondizionate = 0;
  int32_t ColonneFinali = 0;
  int16_t DimensioneColonne = 0;   // k of the stored columns
  int32_t NumeroRecordColonne = 0; // N: records 1..N are the system

  // Records 1..CapacitaArchivio (index 0 unused), allocated once, zeroed, never resized or freed.
  Colonna* ArchivioColonne;

  SistemaCorrente();
  SistemaCorrente(const SistemaCorrente&) = delete;
  SistemaCorrente& operator=(const SistemaCorrente&) = delete;

 private:
  std::unique_ptr<Colonna[]> store_;
};

// The program's current system.
SistemaCorrente& sistemaCorrente();

// A system now exists: enables the main window's system commands. The main window installs the
// action; calling it again changes nothing further.
void AbilitaComandiSistema();
void setAbilitaComandiSistema(std::function<void()> action);

}  // namespace kp::systems
