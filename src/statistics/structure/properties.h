#pragma once
// Structure properties of a set of numbers. The numbers come in stored order: breaks and the
// consecutive measures look at neighbours in that order, the other properties do not.
// Every function is safe on any values; numbers outside 1..42 fall in no block of a formula.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/lottery.h"

namespace kp {

using NumeriInsieme = std::span<const int16_t>;

struct ComposizionePariDispari {
  int pari = 0;  // numbers with x Mod 2 = 0
  int dispari = 0;
};

constexpr ComposizionePariDispari composizionePariDispari(NumeriInsieme x) {
  ComposizionePariDispari c;
  for (int16_t n : x) (n % 2 == 0 ? c.pari : c.dispari) += 1;
  return c;
}

constexpr int somma(NumeriInsieme x) {
  int s = 0;
  for (int16_t n : x) s += n;
  return s;
}

// The smallest |xp - xq| over the pairs; 100 for fewer than two numbers.
constexpr int distanzaMinima(NumeriInsieme x) {
  int v = 100;
  for (size_t p = 0; p + 1 < x.size(); ++p)
    for (size_t q = p + 1; q < x.size(); ++q) {
      const int d = x[p] > x[q] ? x[p] - x[q] : x[q] - x[p];
      if (d < v) v = d;
    }
  return v;
}

// Neighbours of different parity.
constexpr int numeroInterruzioni(NumeriInsieme x) {
  int v = 0;
  for (size_t m = 1; m < x.size(); ++m)
    if ((x[m] % 2 == 0) != (x[m - 1] % 2 == 0)) ++v;
  return v;
}

// Numbers in the longest stretch of neighbours each 1 above or below the one before; 1 when
// none (0 for an empty set).
constexpr int catenaConsecutivi(NumeriInsieme x) {
  if (x.empty()) return 0;
  int best = 1, run = 1;
  for (size_t m = 1; m < x.size(); ++m) {
    const int d = x[m] - x[m - 1];
    run = (d == 1 || d == -1) ? run + 1 : 1;
    if (run > best) best = run;
  }
  return best;
}

// Neighbours that differ by 1, up or down.
constexpr int coppieConsecutive(NumeriInsieme x) {
  int v = 0;
  for (size_t m = 1; m < x.size(); ++m) {
    const int d = x[m] - x[m - 1];
    if (d == 1 || d == -1) ++v;
  }
  return v;
}

// Neighbours where a number is exactly 1 above the one before it (the details table's "2Cons.").
// Equals coppieConsecutive on a set in ascending order.
constexpr int risingConsecutivePairs(NumeriInsieme x) {
  int v = 0;
  for (size_t m = 1; m < x.size(); ++m)
    if (x[m] - x[m - 1] == 1) ++v;
  return v;
}

// Pairs 21 apart.
constexpr int coppieParallele(NumeriInsieme x) {
  int v = 0;
  for (size_t a = 0; a + 1 < x.size(); ++a)
    for (size_t b = a + 1; b < x.size(); ++b)
      if (x[a] - x[b] == 21 || x[b] - x[a] == 21) ++v;
  return v;
}

// Pairs adding up to 43.
constexpr int coppieSimmetriche(NumeriInsieme x) {
  int v = 0;
  for (size_t a = 0; a + 1 < x.size(); ++a)
    for (size_t b = a + 1; b < x.size(); ++b)
      if (x[a] + x[b] == 43) ++v;
  return v;
}

// The steps of the formulas and their blocks: 6 -> 7 blocks, 7 -> 6, 14 -> 3.
inline constexpr std::array<int, 3> PassiFormula = {6, 7, 14};
inline constexpr int MaxBlocchi = 7;

constexpr int blocchiPasso(int passo) {
  return passo == 6 ? 7 : passo == 7 ? 6 : passo == 14 ? 3 : 0;
}

// The block (1-based) of n at a step: (n - 1) div passo + 1; 0 for n outside 1..42 or a step
// other than 6, 7, 14.
constexpr int fascia(int n, int passo) {
  if (n < 1 || n > NumeriTotali || blocchiPasso(passo) == 0) return 0;
  return (n - 1) / passo + 1;
}

struct FormulaPasso {
  int passo = 0;
  int blocchi = 0;
  std::array<int8_t, MaxBlocchi> conteggi{};  // conteggi[b - 1] = numbers in block b

  // The counts joined by "-", block 1 first: "0-2-1-0-1-2-0".
  std::string testo() const;
  friend bool operator==(const FormulaPasso&, const FormulaPasso&) = default;
};

constexpr FormulaPasso formulaPasso(NumeriInsieme x, int passo) {
  FormulaPasso f;
  f.passo = passo;
  f.blocchi = blocchiPasso(passo);
  for (int16_t n : x) {
    const int b = fascia(n, passo);
    if (b > 0) ++f.conteggi[b - 1];
  }
  return f;
}

}  // namespace kp
