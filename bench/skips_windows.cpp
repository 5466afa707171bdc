// The skip windows on a 5,000-drawing archive, as they run when they open or compute: the
// trebles walk with its 11,480-row grid fill (goal: under 60 ms), the combinations load with
// its 43 sorting steps through coppie.mpf (goal: under 300 ms) and a search for 100 sets of 8
// (goal: under 100 ms).
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "platform/core/progress.h"
#include "platform/data/database.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "statistics/skips/windows/formazioni.h"
#include "statistics/skips/windows/ternivergini.h"
#include "support/draws_fixture.h"

#include "qt_bench_main.h"

namespace {

constexpr int kDrawings = 5000;

void BM_TerniVerginiWalkAndFill(benchmark::State& state) {
  kp::test::DrawsFixture db(kp::test::sampleDrawings(kDrawings));
  kp::impostazioni().LimiteFrequenza = kp::LimiteTuttoArchivio;
  kp::MemoryProgress bar;
  kp::setProgress(&bar);
  kp::TerniVergini window(db.drawings());
  window.Form_Load();
  for (auto _ : state) {
    window.calcola();
    benchmark::DoNotOptimize(window.Griglia->TextMatrix(11480, 1));
  }
  kp::setProgress(nullptr);
}
BENCHMARK(BM_TerniVerginiWalkAndFill)->Unit(benchmark::kMillisecond);

// A Formazioni window on the archive with its pairs database in a temporary folder.
struct Combinations {
  kp::test::DrawsFixture db{kp::test::sampleDrawings(kDrawings)};
  QTemporaryDir dir;
  std::string pairs = dir.filePath("coppie.mpf").toStdString();
  kp::MemoryProgress bar;
  std::unique_ptr<kp::Formazioni> window;
  Combinations() {
    kp::createDatabaseFile(pairs, "", "CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)");
    kp::setProgress(&bar);
    window = std::make_unique<kp::Formazioni>(db.drawings(), pairs);
    window->Form_Load();
  }
  ~Combinations() {
    window.reset();
    kp::setProgress(nullptr);
  }
};

void BM_FormazioniLoadThroughCoppie(benchmark::State& state) {
  Combinations c;
  for (auto _ : state) c.window->CalcolaRitardoAmbi();
}
BENCHMARK(BM_FormazioniLoadThroughCoppie)->Unit(benchmark::kMillisecond);

void BM_FormazioniSearch100SetsOf8(benchmark::State& state) {
  Combinations c;
  c.window->Serie->setEditText("Set of 8");
  c.window->NR->setEditText("100");
  auto* compute = c.window->findChild<QPushButton*>("Command1");
  for (auto _ : state) {
    compute->click();
    benchmark::DoNotOptimize(c.window->Griglia->Rows());
  }
  state.counters["rows"] = double(c.window->Griglia->Rows() - 1);
}
BENCHMARK(BM_FormazioniSearch100SetsOf8)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
