// Start-up to the shown main window on an archive of 5,000 drawings (goal: under 0.5 s), also
// with a setting.dat far longer than its 62 bytes (as fast as with 62 bytes: only they are read).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/principale.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/data/settings.h"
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

// A folder of its own for each size of setting.dat: the 62 bytes, then a sparse tail (made at
// once, and read as zeros by whatever reads it).
QString folderWithSettingsOf(std::uintmax_t bytes) {
  static std::map<std::uintmax_t, std::unique_ptr<QTemporaryDir>> folders;
  auto& dir = folders[bytes];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    for (const char* name : {"kestrindel.res", "kestrindel.ini"})
      std::filesystem::copy_file(folder().filePath(name).toStdString(),
                                 dir->filePath(name).toStdString());
    kp::Impostazioni s;
    s.LimiteFrequenza = 100;
    for (int i = 0; i < 5; ++i) s.Quote[i] = 10, s.PuntateMinime[i] = 1;
    const std::string settings = dir->filePath("setting.dat").toStdString();
    kp::ScriviImpostazioni(s, settings);
    std::filesystem::resize_file(settings, bytes);
  }
  return dir->path();
}

void BM_StartUpWithSettingsFileOf(benchmark::State& state) {
  const QString dir = folderWithSettingsOf(static_cast<std::uintmax_t>(state.range(0)));
  kp::RecordingMessages msgs;
  kp::setMessages(&msgs);
  for (auto _ : state) {
    std::unique_ptr<kp::Principale> w = kp::startUp(dir, true);
    if (!w || kp::impostazioni().LimiteFrequenza != 100) {
      state.SkipWithError("start-up failed");
      break;
    }
    QApplication::processEvents();
    w.reset();
  }
  kp::setMessages(nullptr);
}
BENCHMARK(BM_StartUpWithSettingsFileOf)
    ->Arg(62)
    ->Arg(int64_t(512) << 20)
    ->Arg(int64_t(2) << 30)
    ->Unit(benchmark::kMillisecond);

// The settings read alone, on the same files.
void BM_ReadSettingsFileOf(benchmark::State& state) {
  const std::string path =
      (folderWithSettingsOf(static_cast<std::uintmax_t>(state.range(0))) + "/setting.dat")
          .toStdString();
  for (auto _ : state) benchmark::DoNotOptimize(kp::LeggiImpostazioni(path));
}
BENCHMARK(BM_ReadSettingsFileOf)->Arg(62)->Arg(int64_t(512) << 20)->Arg(int64_t(2) << 30);

}  // namespace

KP_QT_BENCHMARK_MAIN()
