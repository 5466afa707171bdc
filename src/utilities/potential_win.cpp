/*
 * Computes the table of wins with bet kinds down, drawn counts across and a total row. The texts
 * are parsed first, and a refused one ends the computation with a notice. Each cell is then stake
 * times quote, scaled by the share of the bet's combinations that the drawn numbers complete.
 */
#include "utilities/potential_win.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/numbers.h"

namespace kp::utilities {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number 1..MaxBalls and nothing else but blanks around it.
std::optional<int16_t> readBalls(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  // Two characters are enough for 10; "07" is read as 7, "007" is refused.
  if (t.empty() || t.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > MaxBalls) return std::nullopt;
  return static_cast<int16_t>(n);
}

}  // namespace

int32_t combinationCount(int x, int j) {
  int32_t product = 1;
  double factorial = 1;
  for (int f = 0; f < j; ++f) {
    // When x < j one factor is 0, and so is the result. For x = 10, j = 5: 30240 / 120 = 252.
    product *= x - f;
    factorial *= f + 1;
  }
  return static_cast<int32_t>(roundHalfEven(product / factorial));
}

Checked<WinTable> computePotentialWin(const WinTexts& texts, std::span<const float, 5> quote) {
  const std::optional<int16_t> balls = readBalls(texts.balls);
  if (!balls) return Notice{MsgWinBalls, MsgIcon::Exclamation};
  std::array<int32_t, 5> stake{};
  for (int j = 0; j < 5; ++j) {
    const double s = roundHalfEven(leadingNumber(texts.stakes[j]));
    // Written as a negation so that NaN is refused too, and tested before the cast, which is
    // undefined out of range.
    if (!(s >= std::numeric_limits<int32_t>::min() && s <= std::numeric_limits<int32_t>::max()))
      return Notice{MsgWinStake, MsgIcon::Exclamation};
    stake[j] = static_cast<int32_t>(s);
  }

  WinTable t;
  t.balls = *balls;
  const int n = *balls;
  std::array<double, WinColumns> total{};
  const int lastColumn = std::min(n, WinColumns);
  // j <= n keeps combos above 0 for the division below.
  for (int j = 1; j <= 5 && j <= n; ++j) {
    const int32_t combos = combinationCount(n, j);
    for (int d = 1; d <= lastColumn; ++d) {
      // Five balls, a double at stake 10 and quote 250, three drawn: 10 * 250 * 3 / 10 = 750.
      const double win = static_cast<double>(stake[j - 1]) * static_cast<double>(quote[j - 1]) *
                         combinationCount(d, j) / combos;
      // Zero wins, such as a double with one number drawn, leave the cell empty.
      if (win != 0) {
        t.cells[j - 1][d - 1] = win;
        total[d - 1] += win;
      }
    }
  }
  for (int d = 0; d < WinColumns; ++d)
    if (total[d] != 0) t.cells[WinRows - 1][d] = total[d];
  return t;
}

}  // namespace kp::utilities
