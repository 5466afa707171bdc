/*
 * Builds a row of skip and hit figures for every pair, or every treble, of the numbers 1 to N.
 * Both functions walk the drawings newest first, count each drawn set under its rank, and then
 * list all sets in that same rank order. The rank tables are built on first use and shared by
 * later calls.
 */
#include "statistics/skips/doubles_trebles.h"

#include "platform/core/skip_tables.h"

#include <array>

#include "statistics/skips/drawn_numbers.h"

namespace kp::skips {

namespace {

constexpr int N = NumeriTotali;

// Position of each double and treble among the rows, in ascending order of their numbers.
struct Ranks {
  // Only cells with a < b are filled; the others stay 0, which is also the rank of (1, 2), so
  // numbers must be passed in ascending order.
  std::array<std::array<int16_t, N + 1>, N + 1> pair{};
  // The rank of (a, b, c) is trebleBase[a][b] + c - b - 1.
  std::array<std::array<int16_t, N + 1>, N + 1> trebleBase{};
  // A pair (a, b) has N - b trebles after it: (1, 2) takes ranks 0 to N - 3 and (1, 3) starts at N
  // - 2. Both counters must fit int16_t, which limits N.
  Ranks() {
    int p = 0, t = 0;
    for (int a = 1; a <= N; ++a) {
      for (int b = a + 1; b <= N; ++b) {
        pair[a][b] = int16_t(p++);
        trebleBase[a][b] = int16_t(t);
        t += N - b;
      }
    }
  }
};

const Ranks& ranks() {
  static const Ranks r;
  return r;
}

// Walks newest first and hands each drawing's ascending numbers to `each(numbers, count, d)`.
template <typename Each>
void walkNewestFirst(std::span<const NumeriEstrazione> drawings, Progress& bar, Each each) {
  const size_t total = drawings.size();
  if (total == 0) return;
  bar.setMax(float(total));
  bar.setValue(0);
  int numbers[N];
  for (size_t i = 0; i < total; ++i) {
    // With three drawings, positions 2, 1 and 0 are handed on as d = 0, 1 and 2.
    const int count = ascendingNumbers(numbersMask(drawings[total - 1 - i]), numbers);
    each(numbers, count, int32_t(i));
    bar.setValue(float(i + 1));
  }
}

SetSkipRow row(int first, std::string set, int32_t skip, int32_t hits, int position,
               const char* never) {
  SetSkipRow r;
  r.first = first;
  r.set = std::move(set);
  r.skips = skip == MaiUscito ? std::string(never) : std::to_string(skip);
  r.hits = std::to_string(hits);
  r.index = std::to_string(position);
  r.skip = skip;
  r.hitCount = hits;
  return r;
}

}  // namespace

std::vector<SetSkipRow> RitardiAmbi(std::span<const NumeriEstrazione> drawings,
                                    int32_t limiteFrequenza, Progress& bar) {
  const Ranks& rk = ranks();
  TabelleValori<NumeroAmbi> t;
  // The limit only sets conta()'s last argument; the walk still covers all drawings.
  walkNewestFirst(drawings, bar, [&](const int* n, int count, int32_t d) {
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j) t.conta(rk.pair[n[i]][n[j]], d, d < limiteFrequenza);
  });

  std::vector<SetSkipRow> rows;
  rows.reserve(NumeroAmbi);
  for (int a = 1; a < N; ++a) {
    for (int b = a + 1; b <= N; ++b) {
      const int r = rk.pair[a][b];
      // The loops follow rank order, so r + 1 is also the row's position from 1.
      rows.push_back(row(a, std::to_string(a) + " - " + std::to_string(b), t.TabellaRitardi[r],
                         t.TabellaFrequenze[r], r + 1, "-1"));
    }
  }
  return rows;
}

std::vector<SetSkipRow> RitardiTerni(std::span<const NumeriEstrazione> drawings,
                                     int32_t limiteFrequenza, Progress& bar) {
  const Ranks& rk = ranks();
  TabelleValori<NumeroTerni> t;
  walkNewestFirst(drawings, bar, [&](const int* n, int count, int32_t d) {
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j) {
        // The part of the rank that does not depend on the third number, taken out of the inner
        // loop.
        const int base = rk.trebleBase[n[i]][n[j]] - n[j] - 1;
        for (int k = j + 1; k < count; ++k) t.conta(base + n[k], d, d < limiteFrequenza);
      }
  });

  std::vector<SetSkipRow> rows;
  rows.reserve(NumeroTerni);
  for (int a = 1; a <= N - 2; ++a) {
    const std::string first = std::to_string(a) + " - ";
    for (int b = a + 1; b < N; ++b) {
      const std::string second = first + std::to_string(b) + " - ";
      for (int c = b + 1; c <= N; ++c) {
        const int r = rk.trebleBase[a][b] + c - b - 1;
        // A treble never drawn reads "Never" where a pair reads "-1"; the numeric skip stays
        // MaiUscito in both.
        rows.push_back(row(a, second + std::to_string(c), t.TabellaRitardi[r],
                           t.TabellaFrequenze[r], r + 1, "Never"));
      }
    }
  }
  return rows;
}

}  // namespace kp::skips
