// Winning percentages of a conditioned system: sixes over 34 numbers reduced "Reduced N-1"
// (every six stored, the greedy keeping a column unless it shares five numbers with one kept
// before it). The fast computation on the whole store, and the plain comparison beside it on the
// first 5,000 records.
#include <benchmark/benchmark.h>

#include <vector>

#include "systems/garanzie.h"
#include "systems/guarantees_oracle.h"
#include "systems/subsets.h"
#include "systems/system_state.h"

namespace {

using namespace kp::systems;

// The number of sixes over 34 numbers, 34 choose 6, which is also the record count reducedSixes
// ends with, so passing it covers the whole store.
constexpr int32_t kAll = 1344904;

// The reduced system, built once.
SistemaCorrente& reducedSixes() {
  // The benchmarks here share this one state, and each sets NumeroRecordColonne itself before its
  // loop, since an earlier one may have left it at 5,000.
  static SystemState state;
  static bool built = false;
  SistemaCorrente& s = state.current();
  if (built) return s;
  built = true;
  s.TipoSistema = SystemKind::ReducedN1;
  s.DimensioneColonne = 6;
  s.NumeroPronostici = 34;
  for (int i = 1; i <= 34; ++i) s.Pronostico[i] = static_cast<int16_t>(i);
  // One flag for each five of the 34 numbers, 278,256 in all, indexed by colexRank and set once a
  // kept six contains that five.
  std::vector<bool> held(static_cast<size_t>(binomial(34, 5)), false);
  const SubsetList fives = subsetsOfPositions(6, 5);
  int32_t n = 0, kept = 0;
  int v[6];
  for (v[0] = 0; v[0] < 34; ++v[0])
    for (v[1] = v[0] + 1; v[1] < 34; ++v[1])
      for (v[2] = v[1] + 1; v[2] < 34; ++v[2])
        for (v[3] = v[2] + 1; v[3] < 34; ++v[3])
          for (v[4] = v[3] + 1; v[4] < 34; ++v[4])
            for (v[5] = v[4] + 1; v[5] < 34; ++v[5]) {
              // Records count from 1 and hold every six in lexicographic order, kept or not; v is
              // zero-based, so the first record reads 1-2-3-4-5-6.
              Colonna& c = s.ArchivioColonne[++n];
              for (int i = 0; i < 6; ++i) c.Numeri[i + 1] = static_cast<int16_t>(v[i] + 1);
              int32_t ranks[6];
              bool free = true;
              for (int x = 0; x < 6; ++x) {
                int w[5];
                for (int i = 0; i < 5; ++i) w[i] = v[fives.items[x][i]];
                ranks[x] = colexRank(w, 5);
                free = free && !held[static_cast<size_t>(ranks[x])];
              }
              // Two different sixes share five numbers exactly when they have a five in common, so
              // six flag lookups stand in for a comparison with every column kept so far. With
              // 1-2-3-4-5-6 kept, 1-2-3-4-5-7 meets the held five 1-2-3-4-5 and gets Falso, while
              // 1-2-3-4-7-8 has no held five and is kept.
              c.Finale = free ? Vero : Falso;
              if (free) {
                ++kept;
                // Only a kept six marks its fives; if rejected ones did too, they would wrongly
                // block later columns.
                for (int32_t r : ranks) held[static_cast<size_t>(r)] = true;
              }
            }
  s.ColonneCondizionate = n;
  s.ColonneFinali = kept;
  s.NumeroRecordColonne = n;
  return s;
}

void BM_ElaboraCondizionato(benchmark::State& state) {
  SistemaCorrente& s = reducedSixes();
  s.NumeroRecordColonne = static_cast<int32_t>(state.range(1));
  kp::MemoryProgress bar;
  for (auto _ : state) {
    GuaranteeGrid g = ElaboraCondizionato(static_cast<int>(state.range(0)), s, bar);
    benchmark::DoNotOptimize(g);
    state.counters["rows"] = static_cast<double>(g.rows.size());
  }
  state.counters["final"] = s.ColonneFinali;
}
// Index 4 "5-fold", index 0 "Single".
BENCHMARK(BM_ElaboraCondizionato)
    ->Args({4, kAll})
    ->Args({0, kAll})
    ->Args({4, 5000})
    ->Args({0, 5000})
    ->Unit(benchmark::kMillisecond);

void BM_PlainConditioned(benchmark::State& state) {
  SistemaCorrente& s = reducedSixes();
  s.NumeroRecordColonne = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    // The plain version numbers the same choices from 1, hence the + 1: argument 4 here matches
    // index 4 of ElaboraCondizionato.
    oracle::PlainGrid g = oracle::plainConditioned(static_cast<int>(state.range(0)) + 1, s);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_PlainConditioned)->Args({4, 5000})->Args({0, 5000})->Unit(benchmark::kMillisecond);

void BM_ElaboraOrtogonale(benchmark::State& state) {
  SistemaCorrente& s = reducedSixes();
  // Restores the full count, which the 5,000-record runs above lower in the shared state.
  s.NumeroRecordColonne = kAll;
  kp::MemoryProgress bar;
  for (auto _ : state) {
    GuaranteeGrid g = ElaboraOrtogonale(static_cast<int>(state.range(0)), s, bar);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_ElaboraOrtogonale)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
