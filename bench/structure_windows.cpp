// The drawing structure windows on a 5,000-drawing archive, each set size: the read of the
// drawings, the walk and the grid fill, as a choice in the window's set-size combo runs them
// (goal: under 20 ms each, Formule with sets of six under 30 ms); and the details table at its
// opening span and, on an archive of 35,000 drawings, at its largest span (goal: under 1 s).
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include "platform/core/progress.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "statistics/structure/windows/consecutivi.h"
#include "platform/widgets/inputs.h"
#include "statistics/structure/windows/dettaglio.h"
#include "statistics/structure/windows/distanza.h"
#include "statistics/structure/windows/formule.h"
#include "statistics/structure/windows/interruzioni.h"
#include "statistics/structure/windows/paridispari.h"
#include "statistics/structure/windows/parsim.h"
#include "statistics/structure/windows/somme.h"
#include "support/draws_fixture.h"

#include "qt_bench_main.h"

namespace {

constexpr int kDrawings = 5000;

kp::test::DrawsFixture& archive() {
  static kp::test::DrawsFixture db(kp::test::sampleDrawings(kDrawings));
  return db;
}

template <class Window>
void BM_SetSize(benchmark::State& state) {
  kp::impostazioni().LimiteFrequenza = kp::LimiteTuttoArchivio;
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  {
    Window window(archive().drawings());
    window.Form_Load();
    window.Gruppo->setCurrentIndex(int(state.range(0)) - 2);
    for (auto _ : state) {
      window.Gruppo_Click();
      QCoreApplication::processEvents();  // the grids' views catch up with their rows
    }
  }
  kp::setProgress(nullptr);
  state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK_TEMPLATE(BM_SetSize, kp::paridispari)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::somme)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::Distanza)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::interruzioni)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::Formule)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::consecutivi)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetSize, kp::PARSIM)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

// "Compute" in the sums window: the last walk's tables regrouped, no archive read.
void BM_SommeCompute(benchmark::State& state) {
  kp::impostazioni().LimiteFrequenza = kp::LimiteTuttoArchivio;
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  {
    kp::somme window(archive().drawings());
    window.Form_Load();
    for (auto _ : state) {
      window.Visualizza(int(state.range(0)));
      QCoreApplication::processEvents();
    }
  }
  kp::setProgress(nullptr);
}
BENCHMARK(BM_SommeCompute)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Dettaglio(benchmark::State& state) {
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  {
    kp::Dettaglio window(archive().drawings());
    window.Form_Load();
    window.UltimeEstrazioni = int32_t(state.range(0));
    for (auto _ : state) {
      window.calcola();
      QCoreApplication::processEvents();
    }
  }
  kp::setProgress(nullptr);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dettaglio)->Arg(50)->Arg(3000)->Unit(benchmark::kMillisecond);

// "Compute" with the largest span the box takes, as the user types it.
void BM_DettaglioLargestSpan(benchmark::State& state) {
  static kp::test::DrawsFixture big(kp::test::sampleDrawings(35000));
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  {
    kp::Dettaglio window(big.drawings());
    window.Form_Load();
    window.last->setText("32767");
    for (auto _ : state) {
      window.Command2_Click();
      QCoreApplication::processEvents();
    }
    if (window.Griglia->Rows() != 1 + 32767) state.SkipWithError("the span was not listed whole");
  }
  kp::setProgress(nullptr);
  state.SetItemsProcessed(state.iterations() * 32767);
}
BENCHMARK(BM_DettaglioLargestSpan)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
