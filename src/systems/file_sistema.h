#pragma once
// The system file (".kxd"): the current system with its conditions and its whole column store,
// as little-endian 16/32-bit signed values, no header. Save replaces the target only once the new
// file is complete and on disk; Open replaces the current system only once the whole file has
// been read and checked, so a failed Open changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/system_state.h"

namespace kp::systems {

struct FileResult {
  bool ok = false;
  std::string error;  // why it failed, in plain English; empty when ok
};

// The exact bytes Save writes for the current system of `state` (empty for a state that holds
// no system that can be saved).
std::vector<uint8_t> systemFileBytes(const SystemState& state);

// "Save system": writes the current system to `path`. The bytes go to one temporary file beside
// the target (the same name for every save of that target, so an interrupted save leaves at
// most that one, which the next save takes over), flushed to disk, then renamed over `path`. On
// failure `path` is as it was and the temporary file is removed.
FileResult saveSystem(const std::string& path, const SystemState& state);

// Reads a whole file image. On success replaces the saved fields of the current system, records
// 1..N and (for a conditioned file) the system's own condition tables, then tells the observer
// that a system exists. The builder's editing tables are not touched. A flag the layout reads as set when non-zero (a kind's flag, the orthogonal flag, a
// record's Finale) is held as Vero whatever non-zero value the file has. On failure nothing
// changes and the observer is not told.
FileResult openSystemBytes(const uint8_t* data, std::size_t size, SystemState& state);

// "Open system": reads the file at `path` (a regular file only) and opens it as openSystemBytes.
FileResult openSystem(const std::string& path, SystemState& state);

}  // namespace kp::systems
