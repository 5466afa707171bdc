// Start-up to the shown main window on an archive of 5,000 drawings (goal: under 0.5 s).
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/principale.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "support/draws_fixture.h"

#include "qt_bench_main.h"

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  static bool made = [] {
    kp::test::writeDrawsFile(dir.filePath("kestrindel.res").toStdString(),
                             kp::test::sampleDrawings(5000));
    QSettings ini(dir.filePath("kestrindel.ini"), QSettings::IniFormat);
    ini.setValue("DatabasePassword", kp::test::kFixturePassword);
    ini.sync();
    return true;
  }();
  (void)made;
  return dir;
}

void BM_StartUpToShownWindow(benchmark::State& state) {
  const QString dir = folder().path();
  kp::RecordingMessages msgs;
  kp::setMessages(&msgs);
  for (auto _ : state) {
    std::unique_ptr<kp::Principale> w = kp::startUp(dir, true);
    if (!w) {
      state.SkipWithError("start-up failed");
      break;
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.get());
    w.reset();
  }
  kp::setMessages(nullptr);
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
