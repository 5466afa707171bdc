// Filling the program's grid: the trebles table (11,480 rows of 4 columns, written a row at a
// time as the statistics windows do) and the largest column view (1,344,905 rows of 7 columns).
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/widgets/flexgrid.h"

#include "qt_bench_main.h"

namespace {

constexpr int kTrebles = 11480;
constexpr int kColumns = 1344905;  // the capacity of the column store

struct Shown {
  QWidget window;
  kp::FlexGrid* grid;
  Shown() : grid(new kp::FlexGrid(&window)) {
    window.resize(500, 400);
    grid->resize(480, 380);
    window.show();
    QCoreApplication::processEvents();
  }
};

void BM_FillTrebles(benchmark::State& state) {
  Shown s;
  kp::FlexGrid& g = *s.grid;
  g.setCols(4);
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setTextMatrix(0, 0, "Treble");
  for (auto _ : state) {
    g.setRows(1);
    int a = 1, b = 2, c = 3;
    for (int i = 0; i < kTrebles; ++i) {
      g.setRows(g.Rows() + 1);
      const int r = g.Rows() - 1;
      g.setRow(r);
      g.setTextMatrix(r, 0, QString("%1.%2.%3").arg(a).arg(b).arg(c));
      g.setNumber(r, 1, (i * 37) % 500 - 1);
      g.setNumber(r, 2, (i * 11) % 9);
      g.setNumber(r, 3, i);
      if (++c > 42) {
        if (++b > 41) b = ++a + 1;
        c = b + 1;
      }
    }
    QCoreApplication::processEvents();  // the view catches up with the new rows
  }
  state.counters["rows"] = kTrebles;
}
BENCHMARK(BM_FillTrebles)->Unit(benchmark::kMillisecond);

void BM_FillColumnView(benchmark::State& state) {
  Shown s;
  kp::FlexGrid& g = *s.grid;
  g.setCols(7);
  g.setFixedRows(1);
  g.setFixedCols(1);
  for (auto _ : state) {
    g.setRows(1);
    QCoreApplication::processEvents();
    for (int i = 1; i <= kColumns; ++i) {
      const int r = g.addRow({});
      g.setNumber(r, 0, i);
      for (int c = 1; c < 7; ++c) g.setNumber(r, c, (i + 7 * c) % 42 + 1);
    }
    QCoreApplication::processEvents();
  }
  state.counters["bytes_per_row"] = double(g.bytesUsed()) / kColumns;
  state.counters["rows"] = kColumns;
}
BENCHMARK(BM_FillColumnView)->Unit(benchmark::kMillisecond);

}  // namespace

KP_QT_BENCHMARK_MAIN()
