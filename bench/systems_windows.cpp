// The builders' windows: "Compute" of the conditioned systems window for the largest complete
// system (sixes over all 42 numbers, no condition) from the click to the summary labels, beside
// the engine alone on the same state (goal: under 0.3 s, the engine's time plus little); and the
// opening of each window as the main window opens it (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/window_names.h"
#include "qt_bench_main.h"
#include "systems/sviluppo.h"
#include "systems/system_state.h"
#include "systems/windows/ortogonali.h"
#include "systems/windows/sistemi.h"

namespace {

using kp::systems::SystemState;

// One state for every benchmark here: its store is touched once, as in the program.
SystemState& bench() {
  static SystemState state;
  return state;
}

void BM_SistemiComputeSixesOver42(benchmark::State& state) {
  kp::RecordingMessages quiet;  // the store-limit message
  kp::MemoryProgress bar;
  kp::setMessages(&quiet);
  kp::setProgress(&bar);
  kp::sistemi window(bench());
  window.Form_Load();
  window.Form_Activate();
  window.findChild<QComboBox*>("TipoSviluppo")->setCurrentIndex(0);  // Complete
  window.findChild<QPushButton*>("Command1")->click();               // Select All
  auto* compute = window.findChild<QPushButton*>("Command17");
  auto* conditioned = window.findChild<QLabel*>("LabCondizionate");
  for (auto _ : state) {
    compute->click();
    benchmark::DoNotOptimize(conditioned->text());
  }
  state.counters["conditioned"] = conditioned->text().toDouble();
  state.counters["messages"] = double(quiet.shown.size()) / double(state.iterations());
  kp::setProgress(nullptr);
  kp::setMessages(nullptr);
}
BENCHMARK(BM_SistemiComputeSixesOver42)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same build, the engine called directly.
void BM_EngineSixesOver42(benchmark::State& state) {
  kp::RecordingMessages quiet;
  kp::MemoryProgress bar;
  SystemState& s = bench();
  kp::systems::AzzeraCondizioni(s.conditions());
  for (int n = 1; n <= kp::NumeriTotali; ++n) s.conditions().NumeriScelti[n] = 1;
  kp::systems::ConditionedRequest request;
  request.k = 6;
  request.NomeSviluppo = "\"Set of six\"";
  request.TipoSviluppo = 0;
  request.Relazione = kp::systems::RelAnd;
  int32_t conditioned = 0;
  for (auto _ : state) {
    conditioned = kp::systems::SviluppaSistema(request, s, quiet, bar).ColonneCondizionate;
    benchmark::DoNotOptimize(conditioned);
  }
  state.counters["conditioned"] = conditioned;
}
BENCHMARK(BM_EngineSixesOver42)->Unit(benchmark::kMillisecond)->MinTime(2);

// Opening: the host creates the window, its load runs, it is shown and activated; then it
// closes again.
template <const char* Name>
void BM_Open(benchmark::State& state) {
  QMdiArea area;
  area.resize(1100, 800);
  area.show();
  kp::MdiWindowHost host(&area);
  host.registerForm(kp::windows::sistemi, [] { return new kp::sistemi(bench()); });
  host.registerForm(kp::windows::ortogonali, [] { return new kp::ortogonali(bench()); });
  for (auto _ : state) {
    QWidget* w = host.open(Name);
    benchmark::DoNotOptimize(w);
    state.PauseTiming();
    for (QMdiSubWindow* sub : area.subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open<kp::windows::sistemi>)->Name("BM_OpenSistemi")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open<kp::windows::ortogonali>)
    ->Name("BM_OpenOrtogonali")
    ->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
