/*
 * Works out, bet by bet, the stake that recovers the earlier stakes and still leaves the wanted
 * win. computeProgression parses and checks its input first, and the arithmetic relies on those
 * checks: 1 <= k <= g <= 10 keeps the combination count within 1 to 252, and a q other than 0
 * allows the division. Each row then builds on the total invested by the rows before it.
 */
#include "utilities/stakes_progression.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace kp::utilities {

namespace {

int16_t binomial(int g, int k) {
  int64_t c = 1;
  // Each division is exact because c is a whole binomial after every step: for g = 10 and k = 5 it
  // goes 6, 21, 56, 126, 252.
  for (int i = 1; i <= k; ++i) c = c * (g - k + i) / i;
  return static_cast<int16_t>(c);
}

}  // namespace

std::string msgProgressionImpossible(int g) {
  return "It's impossible to prognosticate  " + std::to_string(g) +
         " balls for the selected kinds of bet";
}

std::vector<std::string> progressionBetChoices() {
  std::vector<std::string> c;
  for (int i = 1; i <= 27; ++i) c.push_back(std::to_string(i));
  for (int i = 30; i <= MaxBets; ++i) c.push_back(std::to_string(i));
  return c;
}

Checked<Progression> computeProgression(const ProgressionInput& in, std::span<const float, 5> quote,
                                        std::span<const double, 5> puntateMinime) {
  if (in.vincita.empty()) return Notice{MsgProgressionWin, MsgIcon::Information};
  const int16_t n = toInt16(leadingNumber(in.colpi));
  const double w = leadingNumber(in.vincita);
  const int16_t g = toInt16(leadingNumber(in.numGt));
  if (!std::isfinite(w)) return Notice{MsgProgressionWin, MsgIcon::Information};
  if (in.kind < 0 || in.kind > 4) return Notice{MsgProgressionKind, MsgIcon::Exclamation};
  const int k = in.kind + 1;
  if (k > g) return Notice{msgProgressionImpossible(g), MsgIcon::Information};
  if (g > MaxProgressionBalls) return Notice{MsgProgressionBalls, MsgIcon::Exclamation};
  if (n < 0 || n > MaxBets) return Notice{MsgProgressionBets, MsgIcon::Exclamation};

  Progression p;
  p.combinations = binomial(g, k);
  const int16_t a = p.combinations;
  p.oddsPerCombination = quote[k - 1] / static_cast<float>(a);
  p.netOdds = p.oddsPerCombination - 1.0f;
  const float q = p.netOdds;
  if (q == 0) return Notice{MsgProgressionOdds, MsgIcon::Exclamation};

  double invested = 0;
  for (int i = 1; i <= n; ++i) {
    ProgressionRow r;
    r.num = i;
    // Solves q * totalStake - invested = w. With w = 10 and q = 4 the first total is 2.5 and the
    // second (10 + 2.5) / 4 = 3.125.
    r.totalStake = (w + invested) / q;
    r.stakePerCombination = r.totalStake / a;
    if (r.stakePerCombination < puntateMinime[k - 1] && in.puntMin) {
      r.stakePerCombination = puntateMinime[k - 1];
      // The raised total also enters invested below, so the following rows recover it too.
      r.totalStake = a * r.stakePerCombination;
    }
    invested += r.totalStake;
    r.investment = invested;
    // The odds were already divided by a, so they apply to the total stake although it is spread
    // over a combinations.
    r.grossWin = static_cast<double>(q + 1.0f) * r.totalStake;
    r.netWin = r.grossWin - r.investment;
    p.rows.push_back(r);
  }
  return p;
}

}  // namespace kp::utilities
