// The drawing structure computations on a 5,000-drawing archive, each window's rows for every
// set size, as a window computes them before writing its grid (goal with the grid fill: under
// 20 ms, Formule with sets of six under 30 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"
#include "statistics/structure/drawing_details.h"
#include "statistics/structure/formulas.h"
#include "statistics/structure/set_statistics.h"
#include "statistics/structure/sums.h"

namespace {

constexpr int kDrawings = 5000;
constexpr int32_t kWholeArchive = 30000;

const std::vector<kp::NumeriEstrazione>& archive() {
  static const std::vector<kp::NumeriEstrazione> a = [] {
    std::mt19937 rng(2001);
    std::array<int16_t, kp::NumeriTotali> pool;
    std::iota(pool.begin(), pool.end(), int16_t{1});
    std::vector<kp::NumeriEstrazione> out(kDrawings);
    for (auto& d : out) {
      std::shuffle(pool.begin(), pool.end(), rng);
      std::copy_n(pool.begin(), kp::NumeriPerEstrazione, d.begin());
    }
    return out;
  }();
  return a;
}

template <class F>
void run(benchmark::State& state, F compute) {
  kp::MemoryProgress bar;
  const int k = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(compute(archive(), k, bar));
}

void BM_EvenOdd(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::evenOddRows(a, k, kWholeArchive, b); });
}
void BM_Sums(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) {
    return kp::Visualizza(kp::sumsWalk(a, k, kWholeArchive, b), kp::ampiezzaPredefinita(k));
  });
}
void BM_MinDistance(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::minDistanceRows(a, k, kWholeArchive, b); });
}
void BM_Breaks(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::breaksRows(a, k, kWholeArchive, b); });
}
void BM_Formulas(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::formulaRows(a, k, kWholeArchive, b); });
}
void BM_Consecutive(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::consecutiveRows(a, k, kWholeArchive, b); });
}
void BM_ParallelSymmetric(benchmark::State& s) {
  run(s, [](auto& a, int k, auto& b) { return kp::parallelSymmetricRows(a, k, kWholeArchive, b); });
}

#define KP_EVERY_SIZE(bm) BENCHMARK(bm)->DenseRange(2, 6)->Unit(benchmark::kMillisecond)
KP_EVERY_SIZE(BM_EvenOdd);
KP_EVERY_SIZE(BM_Sums);
KP_EVERY_SIZE(BM_MinDistance);
KP_EVERY_SIZE(BM_Breaks);
KP_EVERY_SIZE(BM_Formulas);
KP_EVERY_SIZE(BM_Consecutive);
KP_EVERY_SIZE(BM_ParallelSymmetric);

// Compute or Enter in `Inter`: the rows again from the kept tables, the widest row count.
void BM_SumsVisualizzaWidthOne(benchmark::State& state) {
  kp::MemoryProgress bar;
  const kp::SumsTables t = kp::sumsWalk(archive(), 6, kWholeArchive, bar);
  for (auto _ : state) benchmark::DoNotOptimize(kp::Visualizza(t, 1));
}
BENCHMARK(BM_SumsVisualizzaWidthOne)->Unit(benchmark::kMillisecond);

// `Dettaglio` at its opening span and with the whole archive listed.
void BM_DrawingDetails(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(kp::detailRows(archive(), int32_t(state.range(0))));
}
BENCHMARK(BM_DrawingDetails)->Arg(50)->Arg(kDrawings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
