// Skips and hits of the 42 numbers on a 5,000-drawing archive: the cursor walk, the tables and
// the grid fill, as the window runs them when it opens (goal: under 20 ms).
#include <cstdlib>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "statistics/skips/windows/ritardi.h"
#include "support/draws_fixture.h"
#include "platform/data/settings.h"

#include "qt_bench_main.h"

namespace {

void BM_RitardiCalcola(benchmark::State& state) {
  kp::test::DrawsFixture db(kp::test::sampleDrawings(int(state.range(0))));
  kp::impostazioni().LimiteFrequenza = kp::LimiteTuttoArchivio;
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  kp::Ritardi window(db.drawings());
  window.Form_Load();
  for (auto _ : state) {
    window.calcola();
    benchmark::DoNotOptimize(window.Griglia->TextMatrix(42, 2));
  }
  kp::setProgress(nullptr);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RitardiCalcola)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
