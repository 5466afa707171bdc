// The conditioned build and the reduction against the bare cost of writing every column into the
// store, and against the plain algorithms they replace.
#include <benchmark/benchmark.h>

#include <vector>

#include "systems/build_oracle.h"
#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"
#include "systems/sviluppo.h"

namespace {

using namespace kp::systems;

void markFirst(int P) {
  condizioni() = Condizioni{};
  for (int n = 1; n <= P; ++n) condizioni().NumeriScelti[n] = 1;
}

RichiestaSviluppo request(int type, int relation, OnBoxes on = {}) {
  RichiestaSviluppo r;
  r.k = 6;
  r.NomeSviluppo = "\"Set of six\"";
  r.TipoSviluppo = type;
  r.Relazione = relation;
  r.On = on;
  return r;
}

// Every six of 1..P into the store, no filter. Over 42 there are more columns than records: the
// n-th column goes to record (n - 1) mod capacity + 1, so every column still costs one write.
void BM_BareSixes(benchmark::State& state) {
  const int P = static_cast<int>(state.range(0));
  Colonna* store = sistemaCorrente().ArchivioColonne;
  for (auto _ : state) {
    int32_t rec = 0;
    int64_t total = 0;
    for (int a = 1; a <= P - 5; ++a)
      for (int b = a + 1; b <= P - 4; ++b)
        for (int c = b + 1; c <= P - 3; ++c)
          for (int d = c + 1; d <= P - 2; ++d)
            for (int e = d + 1; e <= P - 1; ++e)
              for (int f = e + 1; f <= P; ++f) {
                if (++rec > CapacitaArchivio) rec = 1;
                Colonna& r = store[rec];
                r.Numeri[1] = static_cast<int16_t>(a);
                r.Numeri[2] = static_cast<int16_t>(b);
                r.Numeri[3] = static_cast<int16_t>(c);
                r.Numeri[4] = static_cast<int16_t>(d);
                r.Numeri[5] = static_cast<int16_t>(e);
                r.Numeri[6] = static_cast<int16_t>(f);
                r.Finale = Vero;
                ++total;
              }
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareSixes)->Arg(42)->Arg(34)->Unit(benchmark::kMillisecond);

// All fourteen kinds active with a few rows each, Fixed 7 on top (749,398 sixes over 42 hold it,
// so the store never fills); withFixed false leaves Fixed off, which makes every column reach the
// kind tests.
OnBoxes allKinds(bool withFixed) {
  Condizioni& c = condizioni();
  auto value = [](auto& t, std::initializer_list<int> values) {
    for (int v : values) t.Righe[++t.Numero][0] = static_cast<int16_t>(v);
  };
  auto row = [](auto& t, std::initializer_list<int> values) {
    ++t.Numero;
    int i = 0;
    for (int v : values) t.Righe[t.Numero][i++] = static_cast<int16_t>(v);
  };
  c.SceltaFissi[7] = 1;
  row(c.CondSomme, {110, 140});
  row(c.CondSomme, {150, 160});
  row(c.CondPariDispari, {3, 3});
  row(c.CondPariDispari, {2, 4});
  value(c.CondDistanza, {3, 4});
  value(c.CondInterruzioni, {2, 3});
  row(c.CondFormula6, {1, 1, -1, -1, 1, -1, -1});
  row(c.CondFormula6, {0, 2, -1, -1, -1, -1, 0});
  row(c.CondFormula7, {1, 1, 1, -1, -1, -1});
  row(c.CondFormula14, {2, 2, 2});
  row(c.CondFormula14, {1, -1, 3});
  value(c.CondConsecutivi, {1});
  value(c.CondSimmetrie, {1, 2});
  value(c.CondParalleli, {1});
  value(c.CondNumCons, {2});
  auto group = [](TabellaGruppi& t, std::initializer_list<int> numbers,
                  std::initializer_list<int> presences) {
    const int g = ++t.Numero;
    for (int n : numbers) t.Numeri[g][++t.NumeroNumeri[g]] = static_cast<int16_t>(n);
    for (int p : presences) t.Presenze[g][++t.NumeroPresenze[g]] = static_cast<int16_t>(p);
  };
  group(c.GruppiAnd, {1, 5, 9, 13, 17, 21, 25}, {1, 2});
  group(c.GruppiAnd, {2, 12, 22, 32, 42}, {0, 1});
  group(c.GruppiOr, {3, 6, 9, 12, 15}, {2});
  group(c.GruppiOr, {30, 31, 32, 33, 34, 35}, {1, 2, 3});
  OnBoxes on;
  on.fill(OnBox::Checked);
  if (!withFixed) on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Unchecked;
  return on;
}

// Arguments: prognostic size, relation, Fixed on (1) or off (0).
void BM_ConditionedSixes(benchmark::State& state) {
  const int P = static_cast<int>(state.range(0));
  const int relation = static_cast<int>(state.range(1));
  markFirst(P);
  const OnBoxes on = allKinds(state.range(2) != 0);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  for (auto _ : state) {
    auto labels = SviluppaSistema(request(0, relation, on), msgs, bar);
    benchmark::DoNotOptimize(labels);
  }
  state.counters["total"] = sistemaCorrente().ColonneTotali;
  state.counters["accepted"] = sistemaCorrente().ColonneCondizionate;
  state.counters["messages"] = static_cast<double>(msgs.shown.size());
}
BENCHMARK(BM_ConditionedSixes)
    ->Args({42, RelOr, 1})
    ->Args({42, RelAnd, 1})
    ->Args({42, RelXor, 0})
    ->Args({42, RelAnd, 0})
    ->Args({42, RelNot, 0})
    ->Args({30, RelOr, 1})
    ->Args({30, RelXor, 0})
    ->Unit(benchmark::kMillisecond);

// The plain build (every active filter called through the column positions) on the smaller input.
void BM_ConditionedSixesPlain(benchmark::State& state) {
  const int P = static_cast<int>(state.range(0));
  const int relation = static_cast<int>(state.range(1));
  markFirst(P);
  const OnBoxes on = allKinds(state.range(2) != 0);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  int32_t accepted = 0;
  for (auto _ : state) {
    auto result = oracle::build(request(0, relation, on), msgs, bar);
    accepted = result.condizionate;
    benchmark::DoNotOptimize(result);
  }
  state.counters["accepted"] = accepted;
}
BENCHMARK(BM_ConditionedSixesPlain)
    ->Args({30, RelOr, 1})
    ->Args({30, RelXor, 0})
    ->Unit(benchmark::kMillisecond);

// "Reduced N-1" of the 1,344,904 sixes over 34 (no condition): the reduction alone.
void BM_ReduceSixesOver34(benchmark::State& state) {
  markFirst(34);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  SviluppaSistema(request(0, RelAnd), msgs, bar);
  SistemaCorrente& s = sistemaCorrente();
  s.TipoSistema = 1;
  const int32_t N = static_cast<int32_t>(state.range(0));
  s.ColonneCondizionate = N;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t r = 1; r <= N; ++r) s.ArchivioColonne[r].Finale = Vero;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Riduzione(bar));
  }
  state.counters["final"] = s.ColonneFinali;
}
BENCHMARK(BM_ReduceSixesOver34)->Arg(1344904)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pairwise reduction on the first 20,000 of those columns.
void BM_ReducePlain(benchmark::State& state) {
  markFirst(34);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  SviluppaSistema(request(0, RelAnd), msgs, bar);
  const int32_t N = static_cast<int32_t>(state.range(0));
  const std::vector<Colonna> first(sistemaCorrente().ArchivioColonne + 1,
                                   sistemaCorrente().ArchivioColonne + 1 + N);
  int32_t finals = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Colonna> cols = first;
    state.ResumeTiming();
    finals = oracle::reduce(cols, 6, 5, bar);
  }
  state.counters["final"] = finals;
}
BENCHMARK(BM_ReducePlain)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
