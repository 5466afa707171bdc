#pragma once
// The combinations skipped for doubles of `Formazioni`: the pair skips with the pairs and every
// number's partners ordered by skip (through the pairs scratch table), and the search for sets
// of k numbers (3..15) none of whose pairs came out for at least a seed pair's skip.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"
#include "statistics/skips/pairs_scratch.h"

namespace kp::skips {

inline constexpr int kCoppie = 861;
inline constexpr int kDimensioneMinima = 3;
inline constexpr int kDimensioneMassima = 15;
inline constexpr int kMaxRisultati = 100;
inline constexpr int32_t kLimiteRitardoMassimo = 400;  // "Maximum"
inline constexpr int kNRIniziale = 20;                 // the list position `NR` shows at load

// The items of `Serie` ("Set of 3" .. "Set of 15") and of `NR` ("1".."15", "15" again,
// "16".."43", "45".."100": 100 items, no "44").
std::vector<std::string> vociSerie();
std::vector<std::string> vociNR();

// Our own refusals on "Compute" (the list offers only valid values).
inline constexpr const char* kMsgSerieErrata = "Choose the size of the sets from the list";
inline constexpr const char* kMsgNRErrato = "Choose the number of results from the list";
inline constexpr const char* kMsgRitDefErrato =
    "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0";
// The scratch table gave back something else than the rows written to it.
inline constexpr const char* kMsgOrdineErrato =
    "The pairs table of coppie.mpf did not give back the rows written to it in order of skip";

struct CoppiaOrdinata {
  int8_t a = 0, b = 0;  // a < b
  int32_t rit = MaiUscito;
};

// What the load leaves for the searches.
struct TabellePartner {
  bool ready = false;  // false when the scratch table failed: the search then finds nothing
  // RitardoCoppie[a][b] = RitardoCoppie[b][a]: the skip of {a, b}; the diagonal holds -1.
  std::array<std::array<int32_t, NumeriTotali + 1>, NumeriTotali + 1> RitardoCoppie = {};
  std::array<CoppiaOrdinata, kCoppie> CoppieOrdinate = {};  // positions 1..861 at 0..860
  // Compagni[n][0..41]: the 42 partners of n (n itself included) at positions 1..42.
  std::array<std::array<int8_t, NumeriTotali>, NumeriTotali + 1> Compagni = {};
};

struct CaricamentoFormazioni {
  TabellePartner tables;
  std::string message;  // a failure of the scratch table, for a message box; the grid stays empty
};

// The load: pair skips walked newest first until every pair is seen, `CoppieOrdinate` (one
// sorting step) and `Compagni` (42 steps) through `scratch`. `drawings` oldest first.
// Bar: maximum 861, value = pairs found so far; back to 0 at the end.
CaricamentoFormazioni CalcolaRitardoAmbi(std::span<const NumeriEstrazione> drawings,
                                         PairsScratch& scratch, Progress& bar);

struct ParametriFormazioni {
  int DimensioneFormazione = kDimensioneMinima;  // k
  int RisultatiRichiesti = kNRIniziale;
  int32_t LimiteRitardo = kLimiteRitardoMassimo;
};

struct LetturaParametri {
  std::optional<ParametriFormazioni> params;
  std::string message;  // the refusal when there are no parameters
};

// "Compute" reads its inputs: the texts of `Serie` and `NR` must be items of their lists;
// with "Maximum" the limit is 400, with "Equal to" `RitDef` must be empty (0) or a whole number
// in the 16-bit range (blanks around it allowed).
LetturaParametri leggiParametriFormazioni(std::string_view serie, std::string_view nr, bool massimo,
                                          std::string_view ritDef);

struct Formazione {
  std::array<int8_t, kDimensioneMassima> numeri = {};  // slots 1..k at 0..k-1, as found
  int32_t ritardo = 0;
};

struct RicercaFormazioni {
  int DimensioneFormazione = 0;
  std::vector<Formazione> Risultati;  // NumeroRisultati = size()
  bool RicercaCompleta = false;
};

// `CercaFormazioni`: seeds are the ordered pairs from the first whose skip is not above the
// limit; from each seed the levels add numbers compatible (pair skip at least the seed's) with
// every number so far, slots 3.. in ascending order, until the wanted count is stored.
// Bar: maximum 861, value the seed position + 1 (at most 861) after each seed; back to 0.
RicercaFormazioni CercaFormazioni(const TabellePartner& tables, const ParametriFormazioni& p,
                                  Progress& bar);

struct FormazioneRow {
  std::string combination;  // column 0: the numbers ascending joined by ".", as 4.11.23
  std::string skips;        // column 1
  int32_t skip = 0;
};

// The display: one row per distinct set, in the order found (a set stored again is left out).
std::vector<FormazioneRow> righeFormazioni(const RicercaFormazioni& found);

}  // namespace kp::skips
