#include "systems/sistema_corrente.h"

#include <new>

namespace kp::systems {

// calloc rather than new[](): the zeroed pages of a large block are mapped lazily.
ColumnStore::ColumnStore()
    : records_(static_cast<Colonna*>(
          std::calloc(static_cast<size_t>(CapacitaArchivio) + 1, sizeof(Colonna)))) {
  if (!records_) throw std::bad_alloc();
}

}  // namespace kp::systems
