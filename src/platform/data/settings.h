#pragma once
// The settings held in memory, and their file setting.dat (62 bytes, little-endian).
#include <cstdint>
#include <string>

namespace kp {

// 0 in the file means the whole archive, held as this.
constexpr int16_t LimiteTuttoArchivio = 30000;

struct Impostazioni {
  int16_t LimiteFrequenza = 0;      // frequency span
  float Quote[5] = {};              // odds by TipoSorte 0..4
  double PuntateMinime[5] = {};     // minimum stakes by TipoSorte 0..4
};

// The program's settings (all 0 before start-up).
Impostazioni& impostazioni();

// Start-up read: opens `path` (a missing file is created empty), reads the fields in file order
// from its first 62 bytes only (those past the end of a short file stay 0), and holds span 0 as
// 30000.
// Throws std::runtime_error when the file can be neither opened nor created. Returns the
// settings; start-up stores them in impostazioni().
Impostazioni LeggiImpostazioni(const std::string& path = "setting.dat");
// Writes the 62 bytes (the span as given: 0 for the whole archive stays 0, a span of 30000 stays
// 30000) to a new file beside `path`, then renames it over (a link there is replaced, not
// followed); bytes a longer file holds after offset 61 are carried over. Throws
// std::runtime_error.
void ScriviImpostazioni(const Impostazioni& s, const std::string& path = "setting.dat");

}  // namespace kp
