// The check for wins over 1,344,904 final columns (every six of 34 numbers).
#include <benchmark/benchmark.h>

#include "systems/spoglio.h"
#include "systems/system_state.h"
#include "systems/wins_oracle.h"

namespace {

using namespace kp::systems;

// Every six of 34 numbers, all final, built once.
const SistemaCorrente& allSixes() {
  static SystemState state;
  static bool built = false;
  SistemaCorrente& s = state.current();
  // Later calls return here, so all three benchmarks read the same columns and only the first call
  // pays for filling them.
  if (built) return s;
  built = true;
  s.DimensioneColonne = 6;
  int32_t n = 0;
  int v[6];
  // Each loop starts one above the number before it, so every six is ascending and comes up once:
  // 34 over 6 gives 1,344,904.
  for (v[0] = 1; v[0] <= 34; ++v[0])
    for (v[1] = v[0] + 1; v[1] <= 34; ++v[1])
      for (v[2] = v[1] + 1; v[2] <= 34; ++v[2])
        for (v[3] = v[2] + 1; v[3] <= 34; ++v[3])
          for (v[4] = v[3] + 1; v[4] <= 34; ++v[4])
            for (v[5] = v[4] + 1; v[5] <= 34; ++v[5]) {
              // Records and their numbers both count from 1: the first six, 1 to 6, goes to record
              // 1, in Numeri[1] to Numeri[6].
              Colonna& c = s.ArchivioColonne[++n];
              for (int i = 0; i < 6; ++i) c.Numeri[i + 1] = static_cast<int16_t>(v[i]);
              c.Finale = Vero;
            }
  s.NumeroRecordColonne = n;
  return s;
}

// All six lie within 1 to 34, so exactly one column matches the whole draw.
const std::array<int16_t, 6> kDrawn = {5, 11, 17, 23, 29, 34};

void BM_CheckWins(benchmark::State& state) {
  const SistemaCorrente& s = allSixes();
  kp::MemoryProgress bar;
  for (auto _ : state) {
    WinsResult e = checkWins(kDrawn, s, bar);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_CheckWins)->Unit(benchmark::kMillisecond);

// What a window pays on top to make every cell text.
void BM_CheckWinsWithCells(benchmark::State& state) {
  const SistemaCorrente& s = allSixes();
  kp::MemoryProgress bar;
  for (auto _ : state) {
    WinsResult e = checkWins(kDrawn, s, bar);
    size_t chars = 0;
    // Adding up the lengths makes the loop use each row's text, so the compiler cannot drop the
    // work being timed.
    for (size_t f = 0; f < e.rows(); ++f) chars += winsRow(e, f).Column.size();
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_CheckWinsWithCells)->Unit(benchmark::kMillisecond);

void BM_PlainWins(benchmark::State& state) {
  const SistemaCorrente& s = allSixes();
  for (auto _ : state) {
    oracle::PlainWins w = oracle::plainWins(kDrawn, s);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_PlainWins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
