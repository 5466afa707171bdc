#pragma once
// `somme`: the sums of the k-subsets. The walk fills tables the window keeps, and Visualizza
// groups them in intervals of a width the user can change without walking the archive again.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"
#include "statistics/structure/set_statistics.h"

namespace kp {

inline constexpr int SommaMassima = 237;     // of six numbers
inline constexpr int InizioIntervalli = 21;  // every interval row starts from here
// A sum never met, after the walk: above every drawing index, 32-bit ones included.
inline constexpr int32_t SommaMaiUscita = std::numeric_limits<int32_t>::max();

// The largest sum S of a size (83, 123, 162, 200, 237) and its default width (5, 5, 10, 15,
// 20); 0 for a size outside 2..6.
int sommaMassima(int k);
int ampiezzaPredefinita(int k);

struct SumsTables {
  int k = 0;
  int S = 0;  // the largest sum of k; entries 1..S are the walk's
  std::array<int32_t, SommaMassima + 1> TabellaRitardi{};  // SommaMaiUscita when never met
  std::array<int32_t, SommaMassima + 1> TabellaFrequenze{};
};

// The walk for size k; a k outside 2..6 gives empty tables (S = 0) and leaves the bar untouched.
SumsTables sumsWalk(std::span<const NumeriEstrazione> estrazioni, int k, int32_t limiteFrequenza,
                    Progress& barra);

// One row per whole interval b .. b + w - 1, b = 21, 21 + w, .. up to S: label "b - e", skip of
// the most recently met sum ("Never" when none), hits added up. No rows for w < 1.
SkipHitRows Visualizza(const SumsTables& tabelle, int w);

// The width typed in `Inter`: its leading number, refused below 1 or above 237 (nullopt: the
// window shows its interval message), else rounded halves to even.
std::optional<int> ampiezzaDaTesto(std::string_view text);

}  // namespace kp
