#pragma once
// Shared set-up of the conditioned-build tests: the state is global, so each test starts clean.
#include <initializer_list>
#include <string>

#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"
#include "systems/sviluppo.h"

namespace kp::systems::testing {

inline void resetConditions() { condizioni() = Condizioni{}; }

inline void resetSystem() {
  SistemaCorrente& s = sistemaCorrente();
  s.SistemaOrtogonale = 0;
  s.DimensioneSviluppo = 0;
  s.TipoSistema = 0;
  s.GaranziaOrtogonale = 0;
  s.NumeroPronostici = 0;
  for (int16_t& p : s.Pronostico) p = 0;
  s.ColonneTotali = s.ColonneCondizionate = s.ColonneFinali = 0;
  s.DimensioneColonne = 0;
  s.NumeroRecordColonne = 0;
}

inline void resetAll() {
  resetConditions();
  resetSystem();
}

// Makes `numbers` (ascending) the column under test: prognostic = the column, positions 1..k.
inline void setColumn(std::initializer_list<int> numbers) {
  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = condizioni();
  int j = 0;
  for (int n : numbers) {
    ++j;
    s.Pronostico[j] = static_cast<int16_t>(n);
    c.PosizioniColonna[j] = static_cast<int16_t>(j);
  }
  s.NumeroPronostici = static_cast<int16_t>(j);
  s.DimensioneSviluppo = static_cast<int16_t>(j);
}

inline void markPrognostic(std::initializer_list<int> numbers) {
  for (int n : numbers) condizioni().NumeriScelti[n] = 1;
}
inline void markFirst(int count) {
  for (int n = 1; n <= count; ++n) condizioni().NumeriScelti[n] = 1;
}

inline OnBoxes boxes(std::initializer_list<TipoCondizione> checked) {
  OnBoxes on{};
  for (TipoCondizione t : checked) on[static_cast<size_t>(t)] = OnBox::Checked;
  return on;
}

inline const char* setName(int k) {
  static const char* names[] = {"", "", "\"Set of two\"", "\"Set of three\"", "\"Set of four\"",
                                "\"Set of five\"", "\"Set of six\""};
  return names[k];
}

inline RichiestaSviluppo request(int k, int type, int relation, OnBoxes on = {}) {
  RichiestaSviluppo r;
  r.k = k;
  r.NomeSviluppo = setName(k);
  r.TipoSviluppo = type;
  r.Relazione = relation;
  r.On = on;
  return r;
}

}  // namespace kp::systems::testing
