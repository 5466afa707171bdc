// The orthogonal build "4-fold with 4 drawn" in sets of six, the fast builder beside the plain
// cover it must agree with.
#include <benchmark/benchmark.h>

#include "systems/orthogonal_oracle.h"
#include "systems/ortogonale.h"
#include "systems/system_state.h"

namespace {

using namespace kp::systems;

// Marks the numbers 1 to P as chosen and leaves the rest of the request at its defaults. The array
// is indexed by the number itself, so sixesOver(24) sets entries 1 to 24 and never touches entry
// 0.
OrthogonalRequest sixesOver(int P) {
  OrthogonalRequest c;
  for (int n = 1; n <= P; ++n) c.NumeriSceltiOrtogonali[n] = 1;
  c.k = 6;
  c.TipoSviluppo = 2;
  return c;
}

void BM_SviluppaOrtogonale(benchmark::State& state) {
  // Static, because the library may call this function several times per argument: one state
  // serves them all, and each build runs on what the previous one left.
  static SystemState system;
  const OrthogonalRequest c = sixesOver(static_cast<int>(state.range(0)));
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  for (auto _ : state) {
    OrthogonalResult result = SviluppaOrtogonale(c, system, msgs, bar);
    benchmark::DoNotOptimize(result);
  }
  state.counters["final"] = system.current().ColonneFinali;
}
BENCHMARK(BM_SviluppaOrtogonale)->Arg(24)->Arg(34)->Unit(benchmark::kMillisecond);

void BM_PlainCover(benchmark::State& state) {
  std::vector<int16_t> prog;
  for (int n = 1; n <= state.range(0); ++n) prog.push_back(static_cast<int16_t>(n));
  for (auto _ : state) {
    oracle::CoverResult r = oracle::orthogonalCover(prog, 6, 4);
    benchmark::DoNotOptimize(r.ColonneFinali);
    state.counters["final"] = r.ColonneFinali;
  }
}
// The same arguments and counter name as the fast builder, so the two "final" counts can be
// compared.
BENCHMARK(BM_PlainCover)->Arg(24)->Arg(34)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
