// The views of a large current system: "Show columns" and "Check for Wins" opening on every six
// of 34 numbers (1,344,904 final columns; goal: under 1.5 s each and under 200 bytes a column
// held while open), and the printout of 10,000 columns to a PDF file (goal: under 5 s).
#include <malloc.h>

#include <QApplication>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/printer.h"
#include "platform/widgets/window_names.h"
#include "support/draws_fixture.h"
#include "systems/system_state.h"
#include "systems/windows/register_views.h"
#include "systems/windows/spoglio.h"
#include "systems/windows/system_print.h"

#include "qt_bench_main.h"

namespace {

using namespace kp::systems;

// Records 1..count: the sixes of 1..34 in lexicographic order, all final.
void fillSixes(SistemaCorrente& s, int32_t count) {
  s.DimensioneColonne = 6;
  s.TipoSistema = SystemKind::Complete;
  s.NumeroPronostici = 34;
  for (int i = 1; i <= 34; ++i) s.Pronostico[i] = static_cast<int16_t>(i);
  int32_t n = 0;
  int v[6];
  for (v[0] = 1; v[0] <= 34; ++v[0])
    for (v[1] = v[0] + 1; v[1] <= 34; ++v[1])
      for (v[2] = v[1] + 1; v[2] <= 34; ++v[2])
        for (v[3] = v[2] + 1; v[3] <= 34; ++v[3])
          for (v[4] = v[3] + 1; v[4] <= 34; ++v[4])
            for (v[5] = v[4] + 1; v[5] <= 34 && n < count; ++v[5]) {
              Colonna& c = s.ArchivioColonne[++n];
              for (int i = 0; i < 6; ++i) c.Numeri[i + 1] = static_cast<int16_t>(v[i]);
              c.Finale = Vero;
            }
  s.NumeroRecordColonne = n;
  s.ColonneTotali = s.ColonneCondizionate = n;
}

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The views in a host of their own, on one large system built once.
struct Views {
  Views() : archive(kp::test::sampleDrawings(10)), host(&area) {
    fillSixes(state.current(), kp::CapacitaArchivio - 1);
    struct Registry : kp::WindowRegistry {
      explicit Registry(kp::MdiWindowHost& h) : host(h) {}
      void registerForm(const QString& name, kp::FormFactory f) override {
        host.registerForm(name, std::move(f));
      }
      void registerTool(const QString&, std::function<QWidget*()>) override {}
      kp::MdiWindowHost& host;
    } registry(host);
    kp::registerSystemViews(registry, state, archive.drawings());
    area.resize(1100, 800);
    area.show();
    kp::setProgress(&bar);
  }
  ~Views() { kp::setProgress(nullptr); }

  // Opens the window and lets it show its first rows; returns it.
  QWidget* open(const char* name) {
    QWidget* w = host.open(name);
    QApplication::processEvents();
    return w;
  }
  void close(const char* name) {
    host.close(name);
    QApplication::processEvents();
  }

  SystemState state;
  kp::test::DrawsFixture archive;
  QMdiArea area;
  kp::MdiWindowHost host;
  kp::MemoryProgress bar;
};

// Made on first use and destroyed while the application object still stands: its windows
// cannot outlive the toolkit.
Views* shared = nullptr;
Views& views() {
  if (!shared) {
    shared = new Views;
    qAddPostRoutine([] {
      delete shared;
      shared = nullptr;
    });
  }
  return *shared;
}

void BM_VisualizzaOpens(benchmark::State& state) {
  Views& v = views();
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    QWidget* w = v.open(kp::windows::Visualizza);
    state.PauseTiming();
    held = heapInUse() - before;
    benchmark::DoNotOptimize(w);
    v.close(kp::windows::Visualizza);
    state.ResumeTiming();
  }
  state.counters["bytes_per_column"] =
      static_cast<double>(held) / static_cast<double>(v.state.current().NumeroRecordColonne);
}
BENCHMARK(BM_VisualizzaOpens)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening, the six numbers and Compute: the grid then lists every column with its wins.
void BM_SpoglioOpensAndComputes(benchmark::State& state) {
  Views& v = views();
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    auto* w = static_cast<kp::Spoglio*>(v.open(kp::windows::Spoglio));
    const char* const drawn[] = {"5", "11", "17", "23", "29", "34"};
    for (int i = 0; i < 6; ++i) w->estr[i]->setText(drawn[i]);
    w->Command1->click();
    QApplication::processEvents();
    state.PauseTiming();
    held = heapInUse() - before;
    if (w->Griglia->Rows() != 1 + v.state.current().NumeroRecordColonne)
      state.SkipWithError("the grid does not list every column");
    v.close(kp::windows::Spoglio);
    state.ResumeTiming();
  }
  state.counters["bytes_per_column"] =
      static_cast<double>(held) / static_cast<double>(v.state.current().NumeroRecordColonne);
}
BENCHMARK(BM_SpoglioOpensAndComputes)->Unit(benchmark::kMillisecond)->Iterations(3);

struct PdfFile : kp::PrinterDialogs {
  bool printerAvailable() override { return false; }
  bool choosePrinter(QPrinter&) override { return false; }
  std::optional<QString> choosePdfFile(const QString&) override { return path; }
  QString path;
};

void BM_PrintToPdf(benchmark::State& state) {
  SystemState system;
  fillSixes(system.current(), static_cast<int32_t>(state.range(0)));
  QTemporaryDir dir;
  PdfFile dialogs;
  dialogs.path = dir.filePath("system.pdf");
  kp::RecordingMessages msgs;
  kp::setMessages(&msgs);
  for (auto _ : state) {
    const kp::PrintOutcome r = kp::FileOp4_Click(
        system, "Kestrindel Pro - http://www.kestrindel.example/kxd", dialogs);
    if (r != kp::PrintOutcome::SavedAsPdf) state.SkipWithError("the printout failed");
  }
  kp::setMessages(nullptr);
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(dialogs.path).size());
}
BENCHMARK(BM_PrintToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

KP_QT_BENCHMARK_MAIN()
