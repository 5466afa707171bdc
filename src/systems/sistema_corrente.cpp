#include "systems/sistema_corrente.h"

#include <utility>

namespace kp::systems {

SistemaCorrente::SistemaCorrente()
    : store_(new Colonna[static_cast<size_t>(CapacitaArchivio) + 1]()) {
  ArchivioColonne = store_.get();
}

SistemaCorrente& sistemaCorrente() {
  static SistemaCorrente instance;
  return instance;
}

namespace {
std::function<void()>& enableAction() {
  static std::function<void()> action;
  return action;
}
}  // namespace

void AbilitaComandiSistema() {
  if (enableAction()) enableAction()();
}

void setAbilitaComandiSistema(std::function<void()> action) { enableAction() = std::move(action); }

}  // namespace kp::systems
