// The check for wins over 1,344,904 final columns (every six of 34 numbers).
#include <benchmark/benchmark.h>

#include "systems/spoglio.h"
#include "systems/wins_oracle.h"

namespace {

using namespace kp::systems;

void buildAllSixes() {
  static bool built = false;
  if (built) return;
  built = true;
  SistemaCorrente& s = sistemaCorrente();
  s.DimensioneColonne = 6;
  int32_t n = 0;
  int v[6];
  for (v[0] = 1; v[0] <= 34; ++v[0])
    for (v[1] = v[0] + 1; v[1] <= 34; ++v[1])
      for (v[2] = v[1] + 1; v[2] <= 34; ++v[2])
        for (v[3] = v[2] + 1; v[3] <= 34; ++v[3])
          for (v[4] = v[3] + 1; v[4] <= 34; ++v[4])
            for (v[5] = v[4] + 1; v[5] <= 34; ++v[5]) {
              Colonna& c = s.ArchivioColonne[++n];
              for (int i = 0; i < 6; ++i) c.Numeri[i + 1] = static_cast<int16_t>(v[i]);
              c.Finale = Vero;
            }
  s.NumeroRecordColonne = n;
}

const std::array<int16_t, 6> kDrawn = {5, 11, 17, 23, 29, 34};

void BM_ControllaVincite(benchmark::State& state) {
  buildAllSixes();
  kp::MemoryProgress bar;
  for (auto _ : state) {
    EsitoSpoglio e = ControllaVincite(kDrawn, sistemaCorrente(), bar);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_ControllaVincite)->Unit(benchmark::kMillisecond);

// What a window pays on top to make every cell text.
void BM_ControllaVinciteWithCells(benchmark::State& state) {
  buildAllSixes();
  kp::MemoryProgress bar;
  for (auto _ : state) {
    EsitoSpoglio e = ControllaVincite(kDrawn, sistemaCorrente(), bar);
    size_t chars = 0;
    for (size_t f = 0; f < e.righe(); ++f) chars += RigaVincite(e, f, sistemaCorrente()).Column.size();
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_ControllaVinciteWithCells)->Unit(benchmark::kMillisecond);

void BM_PlainWins(benchmark::State& state) {
  buildAllSixes();
  for (auto _ : state) {
    oracle::PlainWins w = oracle::plainWins(kDrawn, sistemaCorrente());
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_PlainWins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
