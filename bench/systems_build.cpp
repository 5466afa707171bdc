// The conditioned build and the reduction against the bare cost of writing every column into the
// store, and against the plain algorithms they replace. Every conditioned setting accepts a share
// of the columns that it prints ("accepted", "share" in percent), so that it times filtering, not
// the pruning of an empty result; one setting that accepts nothing is kept and named as such.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "systems/build_oracle.h"
#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"
#include "systems/subsets.h"
#include "systems/sviluppo.h"
#include "systems/system_state.h"

namespace {

using namespace kp::systems;

ConditionedRequest request(int type, int relation, OnBoxes on = {}) {
  ConditionedRequest r;
  r.k = 6;
  r.NomeSviluppo = "\"Set of six\"";
  r.TipoSviluppo = type;
  r.Relazione = relation;
  r.On = on;
  return r;
}

// One store for every benchmark here, so that each touches the same memory.
SystemState& bench() {
  static SystemState state;
  return state;
}

// Every six of 1..P into the store, no filter. Over 42 there are more columns than records: the
// n-th column goes to record (n - 1) mod capacity + 1, so every column still costs one write.
void BM_BareSixes(benchmark::State& state) {
  const int P = static_cast<int>(state.range(0));
  ColumnStore& store = bench().current().ArchivioColonne;
  for (auto _ : state) {
    int32_t rec = 0;
    int64_t total = 0;
    for (int a = 1; a <= P - 5; ++a)
      for (int b = a + 1; b <= P - 4; ++b)
        for (int c = b + 1; c <= P - 3; ++c)
          for (int d = c + 1; d <= P - 2; ++d)
            for (int e = d + 1; e <= P - 1; ++e)
              for (int f = e + 1; f <= P; ++f) {
                if (++rec > kp::CapacitaArchivio) rec = 1;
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
  state.counters["total"] = static_cast<double>(binomial(P, 6));
}
BENCHMARK(BM_BareSixes)->Arg(42)->Arg(34)->Arg(30)->Unit(benchmark::kMillisecond);

template <class Table>
void values(Table& t, std::initializer_list<int> vs) {
  for (int v : vs) t.rows[++t.count][0] = static_cast<int16_t>(v);
}
template <class Table>
void row(Table& t, std::initializer_list<int> vs) {
  ++t.count;
  int i = 0;
  for (int v : vs) t.rows[t.count][i++] = static_cast<int16_t>(v);
}
void group(GroupTable& t, int from, int to, std::initializer_list<int> presences) {
  const int g = ++t.count;
  for (int n = from; n <= to; ++n) t.numbers[g][++t.numberCount[g]] = static_cast<int16_t>(n);
  for (int p : presences) t.presences[g][++t.presenceCount[g]] = static_cast<int16_t>(p);
}

// Rows that most columns meet, kind by kind (over 42, each kind alone holds for 69% to 97% of the
// sixes): what the AND of every kind still lets through.
void looseRows(Condizioni& c) {
  row(c.CondSomme, {100, 160});
  row(c.CondPariDispari, {3, 3});
  row(c.CondPariDispari, {2, 4});
  row(c.CondPariDispari, {4, 2});
  values(c.CondDistanza, {1, 2, 3, 4});
  values(c.CondInterruzioni, {2, 3});
  row(c.CondFormula6, {-1, -1, -1, -1, -1, -1, 0});
  row(c.CondFormula6, {-1, -1, -1, -1, -1, -1, 1});
  row(c.CondFormula7, {0, -1, -1, -1, -1, -1});
  row(c.CondFormula7, {1, -1, -1, -1, -1, -1});
  row(c.CondFormula7, {2, -1, -1, -1, -1, -1});
  row(c.CondFormula14, {-1, -1, 1});
  row(c.CondFormula14, {-1, -1, 2});
  row(c.CondFormula14, {-1, -1, 3});
  values(c.CondConsecutivi, {0, 1});
  values(c.CondSimmetrie, {0, 1});
  values(c.CondParalleli, {0, 1});
  values(c.CondNumCons, {1, 2});
  group(c.GruppiAnd, 1, 21, {2, 3, 4});
  group(c.GruppiOr, 1, 10, {1, 2});
  group(c.GruppiOr, 30, 42, {1, 2});
}

// Rows that few columns meet (over 42, each kind alone holds for 3% to 24% of the sixes): what
// OR, XOR and NOT sort out.
void tightRows(Condizioni& c) {
  row(c.CondSomme, {100, 115});
  row(c.CondPariDispari, {4, 2});
  values(c.CondDistanza, {4});
  values(c.CondInterruzioni, {5});
  row(c.CondFormula6, {2, -1, -1, -1, -1, -1, -1});
  row(c.CondFormula7, {-1, -1, -1, 2, -1, -1});
  row(c.CondFormula14, {2, 2, 2});
  values(c.CondConsecutivi, {2});
  values(c.CondSimmetrie, {2});
  values(c.CondParalleli, {2});
  values(c.CondNumCons, {3});
  group(c.GruppiAnd, 1, 10, {3});
  group(c.GruppiOr, 11, 20, {3});
  group(c.GruppiOr, 21, 30, {4});
}

struct Setting {
  const char* name;
  int P;
  int relation;
  bool loose;
  bool fixed7;  // Fixed on with 7 (749,398 of the 5,245,786 sixes over 42 hold it)
};

// Every kind on; Fixed only when the setting says so.
OnBoxes prepare(Condizioni& c, const Setting& s) {
  c = Condizioni{};
  for (int n = 1; n <= s.P; ++n) c.NumeriScelti[n] = 1;
  if (s.loose) looseRows(c);
  else tightRows(c);
  OnBoxes on;
  on.fill(OnBox::Checked);
  if (s.fixed7) c.SceltaFissi[7] = 1;
  else on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Unchecked;
  return on;
}

void counters(benchmark::State& state, int64_t total, int64_t accepted, size_t messages) {
  state.counters["total"] = static_cast<double>(total);
  state.counters["accepted"] = static_cast<double>(accepted);
  state.counters["share"] = total ? 100.0 * static_cast<double>(accepted) / total : 0;
  state.counters["messages"] = static_cast<double>(messages);
}

void conditionedSixes(benchmark::State& state, Setting s) {
  SystemState& st = bench();
  const OnBoxes on = prepare(st.conditions(), s);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  ConditionedResult result;
  for (auto _ : state) {
    result = SviluppaSistema(request(0, s.relation, on), st, msgs, bar);
    benchmark::DoNotOptimize(result);
  }
  counters(state, result.ColonneTotali, result.ColonneCondizionate, msgs.shown.size());
}

// The plain build (every filter of every checked kind on every column) on the smaller inputs.
void conditionedSixesPlain(benchmark::State& state, Setting s) {
  auto tables = std::make_unique<Condizioni>();
  const OnBoxes on = prepare(*tables, s);
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  oracle::Result result;
  for (auto _ : state) {
    result = oracle::build(request(0, s.relation, on), *tables, msgs, bar);
    benchmark::DoNotOptimize(result);
  }
  counters(state, result.totali, result.condizionate, msgs.shown.size());
}

const Setting kSettings[] = {
    {"AND/loose, 13 kinds/42", 42, RelAnd, true, false},
    {"AND/loose, 13 kinds and Fixed 7/42", 42, RelAnd, true, true},
    {"OR/tight, 13 kinds and Fixed 7/42", 42, RelOr, false, true},
    {"XOR/tight, 13 kinds and Fixed 7/42", 42, RelXor, false, true},
    {"NOT/tight, 13 kinds/42", 42, RelNot, false, false},
    {"AND/loose, 13 kinds/30", 30, RelAnd, true, false},
    {"OR/tight, 13 kinds and Fixed 7/30", 30, RelOr, false, true},
    {"XOR/tight, 13 kinds/30", 30, RelXor, false, false},
    {"empty result: AND/tight, 13 kinds/42", 42, RelAnd, false, false},
};
const Setting kPlainSettings[] = {kSettings[5], kSettings[6], kSettings[7]};

const bool registered = [] {
  for (const Setting& s : kSettings)
    benchmark::RegisterBenchmark((std::string("BM_ConditionedSixes/") + s.name).c_str(),
                                 conditionedSixes, s)
        ->Unit(benchmark::kMillisecond);
  for (const Setting& s : kPlainSettings)
    benchmark::RegisterBenchmark((std::string("BM_ConditionedSixesPlain/") + s.name).c_str(),
                                 conditionedSixesPlain, s)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// The 1,344,904 sixes over 34 (no condition) in the store.
void storeSixesOver34() {
  SystemState& st = bench();
  st.conditions() = Condizioni{};
  for (int n = 1; n <= 34; ++n) st.conditions().NumeriScelti[n] = 1;
  kp::RecordingMessages msgs;
  kp::MemoryProgress bar;
  SviluppaSistema(request(0, RelAnd), st, msgs, bar);
}

// "Reduced N-1" of the first N of those sixes: the reduction alone.
void BM_ReduceSixesOver34(benchmark::State& state) {
  storeSixesOver34();
  SistemaCorrente& s = bench().current();
  s.TipoSistema = SystemKind::ReducedN1;
  const int32_t N = static_cast<int32_t>(state.range(0));
  s.ColonneCondizionate = N;
  kp::MemoryProgress bar;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t r = 1; r <= N; ++r) s.ArchivioColonne[r].Finale = Vero;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Riduzione(s, 6, bar));
  }
  state.counters["final"] = s.ColonneFinali;
}
BENCHMARK(BM_ReduceSixesOver34)->Arg(1344904)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pairwise reduction on the first 20,000 of those columns.
void BM_ReducePlain(benchmark::State& state) {
  storeSixesOver34();
  const int32_t N = static_cast<int32_t>(state.range(0));
  const SistemaCorrente& s = bench().current();
  const std::vector<Colonna> first(&s.ArchivioColonne[1], &s.ArchivioColonne[1] + N);
  kp::MemoryProgress bar;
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
