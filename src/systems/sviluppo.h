#pragma once
// The conditioned build: every column of the chosen size over the prognostic, through the active
// conditions and the relation, optionally reduced, left as the current system.
#include <functional>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/condizioni.h"

namespace kp::systems {

// What the conditioned systems window hands to Compute.
struct RichiestaSviluppo {
  int k = 6;                          // DimensioneSviluppo, 2..6
  std::string NomeSviluppo;           // the set's name between double quotes
  int TipoSviluppo = 1;               // type combo index: 0 Complete, 1..4 Reduced N-1..N-4
  int Relazione = RelAnd;             // relation combo index 0..3 (-1 none chosen)
  OnBoxes On{};                       // the fourteen "On" boxes
  std::function<void()> chiudiColonne;  // closes the column view when it is open
};

// The captions of the "Columns summary" labels.
struct EtichetteColonne {
  std::string LabTotali;
  std::string LabCondizionate;
  std::string LabRidotte;
};

// Compute. Reads NumeriScelti and SceltaFissi from condizioni(); writes sistemaCorrente().
// A type index of -1 is refused like any type the size does not allow.
EtichetteColonne SviluppaSistema(const RichiestaSviluppo& richiesta, MessageService& messages,
                                 Progress& barra);

// The enumerations of sizes 2..6 over sistemaCorrente().Pronostico with the current conditions;
// count into ColonneTotali / ColonneCondizionate and store accepted columns from record 1.
void inCoppie(MessageService& messages, Progress& barra);
void inTerzine(MessageService& messages, Progress& barra);
void inQuartine(MessageService& messages, Progress& barra);
void inCinquine(MessageService& messages, Progress& barra);
void inSestine(MessageService& messages, Progress& barra);

// Greedy reduction of the stored records 1..ColonneCondizionate with t = k - TipoSistema; returns
// the "Reduced:" caption.
std::string Riduzione(Progress& barra);

}  // namespace kp::systems
