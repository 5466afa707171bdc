#pragma once
// The conditioned build: every column of the chosen size over the prognostic, through the active
// conditions and the relation, optionally reduced, left as the current system.
#include <cstdint>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/condizioni.h"
#include "systems/system_state.h"

namespace kp::systems {

// What the conditioned systems window hands to "Compute" besides the state: its choices. The
// prognostic marks and the fixed picks are read from the condition state (NumeriScelti,
// SceltaFissi).
struct ConditionedRequest {
  int k = 6;                 // the set size, "Develop in:" index + 2
  std::string NomeSviluppo;  // the set's name between double quotes, for the messages
  int TipoSviluppo = 1;      // type combo index: 0 Complete, 1..4 Reduced N-1..N-4
  int Relazione = RelAnd;    // relation combo index 0..3 (-1: none chosen)
  OnBoxes On{};              // the fourteen "On" boxes
};

struct ConditionedResult {
  BuildStatus status = BuildStatus::InvalidRequest;
  std::string message;  // the text of the message shown, empty when none was
  // The captions of the "Columns summary" labels; empty where the build did not reach them.
  std::string LabTotali, LabCondizionate, LabRidotte;
  int32_t ColonneTotali = 0, ColonneCondizionate = 0, ColonneFinali = 0;
};

// "Compute" of the conditioned systems window, on `state`: closes the column view, rebuilds the
// prognostic, checks it, enumerates, reduces, and tells the observer that a system exists.
ConditionedResult SviluppaSistema(const ConditionedRequest& request, SystemState& state,
                                  MessageService& messages, Progress& barra);

struct ReductionResult {
  int32_t ColonneFinali = 0;
  std::string LabRidotte;
};

// The greedy reduction of records 1..ColonneCondizionate of `sistema`, columns of k numbers, with
// t = k - the reduction of its kind; marks the final records and counts them into ColonneFinali.
ReductionResult Riduzione(SistemaCorrente& sistema, int k, Progress& barra);

}  // namespace kp::systems
