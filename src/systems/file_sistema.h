#pragma once
// The system file (".kxd"): the current system with its conditions and its whole column store,
// as little-endian 16/32-bit signed values, no header. Save replaces the target only once the new
// file is complete; Open replaces the current system only once the whole file has been read and
// checked, so a failed Open changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

struct FileResult {
  bool ok = false;
  std::string error;  // why it failed, in plain English; empty when ok
};

// The exact bytes Save writes for this system.
std::vector<uint8_t> systemFileBytes(const SistemaCorrente& sistema, const Condizioni& condizioni);

// Writes the system to `path` through a temporary file in the same folder, renamed over `path`
// only when it is complete; on failure `path` is as it was and no temporary file is left.
FileResult saveSystem(const std::string& path, const SistemaCorrente& sistema,
                      const Condizioni& condizioni);

// Reads a whole file image. On success replaces the saved fields of `sistema`, records 1..N and
// (for a conditioned file) the condition tables, then calls AbilitaComandiSistema. On failure
// nothing changes and AbilitaComandiSistema is not called.
FileResult openSystemBytes(const uint8_t* data, std::size_t size, SistemaCorrente& sistema,
                           Condizioni& condizioni);

// Reads the file at `path` and opens it as openSystemBytes does.
FileResult openSystem(const std::string& path, SistemaCorrente& sistema, Condizioni& condizioni);

// The "Save system" and "Open system" commands on the program's current system.
inline FileResult saveSystem(const std::string& path) {
  return saveSystem(path, sistemaCorrente(), condizioni());
}
inline FileResult openSystem(const std::string& path) {
  return openSystem(path, sistemaCorrente(), condizioni());
}

}  // namespace kp::systems
