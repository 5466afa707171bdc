// The skip tables on a 5,000-drawing archive: the trebles walk with its rows (goal with the grid
// fill: under 60 ms), the combinations load with its 43 passes through a pairs database (goal:
// under 300 ms) and a search for 100 sets of 8 (goal: under 100 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/progress.h"
#include "statistics/skips/doubles_trebles.h"
#include "statistics/skips/skip_sequence.h"
#include "statistics/skips/skipped_sets.h"

namespace {

using kp::NumeriEstrazione;

std::vector<NumeriEstrazione> archive(int count) {
  // The fixed seed gives the same drawings on every run with the same standard library, so timings
  // stay comparable.
  std::mt19937 rng(1);
  std::array<int16_t, kp::NumeriTotali> pool;
  std::iota(pool.begin(), pool.end(), int16_t{1});
  std::vector<NumeriEstrazione> out(static_cast<size_t>(count));
  for (auto& d : out) {
    // Shuffling the whole pool and copying its front gives distinct numbers within a drawing, in
    // no sorted order. The pool needs no refill, as it stays a permutation of the same numbers.
    std::shuffle(pool.begin(), pool.end(), rng);
    std::copy_n(pool.begin(), kp::NumeriPerEstrazione, d.begin());
  }
  return out;
}

// The scratch table on an SQLite file shaped as the shipped coppie.mpf: each sorting step opens
// the file, runs in one transaction and closes it.
class FilePairsScratch : public kp::skips::PairsScratch {
 public:
  // A file left under the same name is removed first, because CREATE TABLE would fail on an
  // existing Coppie. The file is closed again, so the first append starts like every later one.
  explicit FilePairsScratch(std::string path) : path_(std::move(path)) {
    std::filesystem::remove(path_);
    open();
    exec("CREATE TABLE Coppie (Uno INTEGER, Due INTEGER, Rit INTEGER)");
    close();
  }
  ~FilePairsScratch() override {
    close();
    std::filesystem::remove(path_);
  }
  // Opens the connection and a transaction and leaves both open for readBack and deleteAll, which
  // must follow in that order. A second append before deleteAll throws, since SQLite refuses a
  // BEGIN inside a transaction.
  void append(std::span<const kp::skips::ScratchRow> rows) override {
    open();
    exec("BEGIN");
    sqlite3_stmt* st = prepare("INSERT INTO Coppie (Uno, Due, Rit) VALUES (?, ?, ?)");
    for (const auto& r : rows) {
      // An empty Uno is bound as NULL explicitly: sqlite3_reset keeps old bindings, so without
      // this the row would repeat the previous row's Uno. Parameters count from 1 here, while the
      // result columns in readBack count from 0.
      if (r.Uno)
        sqlite3_bind_int(st, 1, *r.Uno);
      else
        sqlite3_bind_null(st, 1);
      sqlite3_bind_int(st, 2, r.Due);
      sqlite3_bind_int(st, 3, r.Rit);
      // An INSERT yields no rows, so SQLITE_DONE is its only success and anything else throws.
      if (sqlite3_step(st) != SQLITE_DONE) fail();
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  std::vector<kp::skips::ScratchRow> readBack() override {
    std::vector<kp::skips::ScratchRow> rows;
    sqlite3_stmt* st = prepare("select * from Coppie ORDER BY Rit");
    while (sqlite3_step(st) == SQLITE_ROW) {
      kp::skips::ScratchRow r;
      if (sqlite3_column_type(st, 0) != SQLITE_NULL) r.Uno = int16_t(sqlite3_column_int(st, 0));
      r.Due = int16_t(sqlite3_column_int(st, 1));
      r.Rit = int16_t(sqlite3_column_int(st, 2));
      rows.push_back(r);
    }
    sqlite3_finalize(st);
    // Gives the largest skip first and also turns round the order of equal skips. If SQLite
    // returns A, C, B for skips 3, 3, 9, the result is B, C, A, which sorting with DESC need not
    // give.
    std::reverse(rows.begin(), rows.end());  // read from the last row to the first
    return rows;
  }
  // Ends the step that append began. Rows are inserted and deleted within one transaction, so the
  // committed table is empty and the next append starts from nothing.
  void deleteAll() override {
    exec("DELETE FROM Coppie");
    exec("COMMIT");
    close();
  }

 private:
  void open() {
    // Does nothing when a connection is already open.
    if (!db_ && sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) != SQLITE_OK)
      fail();
  }
  void close() {
    if (db_) sqlite3_close(db_);
    // Clearing the pointer lets open connect again and makes a repeated close, such as the
    // destructor's, do nothing.
    db_ = nullptr;
  }
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) fail();
    return st;
  }
  // The message is read from the connection, so this has to run before close clears db_.
  [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }

  std::string path_;
  sqlite3* db_ = nullptr;
};

std::string scratchPath() {
  // The process id keeps benchmark processes running at the same time off each other's file.
  return (std::filesystem::temp_directory_path() /
          ("bench_coppie_" + std::to_string(getpid()) + ".mpf"))
      .string();
}

void BM_TerniVergini(benchmark::State& state) {
  const auto drawings = archive(int(state.range(0)));
  kp::MemoryProgress bar;
  for (auto _ : state) benchmark::DoNotOptimize(kp::skips::RitardiTerni(drawings, 30000, bar));
}
BENCHMARK(BM_TerniVergini)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RitAmbi(benchmark::State& state) {
  const auto drawings = archive(int(state.range(0)));
  kp::MemoryProgress bar;
  for (auto _ : state) benchmark::DoNotOptimize(kp::skips::RitardiAmbi(drawings, 30000, bar));
}
BENCHMARK(BM_RitAmbi)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SequenzaSpan3000(benchmark::State& state) {
  const auto drawings = archive(int(state.range(0)));
  kp::MemoryProgress bar;
  for (auto _ : state) benchmark::DoNotOptimize(kp::skips::Calcola2(drawings, 3000, bar));
}
BENCHMARK(BM_SequenzaSpan3000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same computation as the database benchmark below but with the pairs in memory, so the gap
// between the two timings shows what the file costs.
void BM_FormazioniLoadInMemory(benchmark::State& state) {
  const auto drawings = archive(int(state.range(0)));
  kp::MemoryProgress bar;
  kp::skips::MemoryPairsScratch scratch;
  for (auto _ : state)
    benchmark::DoNotOptimize(kp::skips::CalcolaRitardoAmbi(drawings, scratch, bar));
}
BENCHMARK(BM_FormazioniLoadInMemory)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FormazioniLoadThroughDatabase(benchmark::State& state) {
  const auto drawings = archive(int(state.range(0)));
  kp::MemoryProgress bar;
  FilePairsScratch file(scratchPath());
  kp::skips::MemoryPairsScratch memory;
  // The file must order exactly as the memory table does, equal skips included.
  const auto expected = kp::skips::CalcolaRitardoAmbi(drawings, memory, bar);
  const auto got = kp::skips::CalcolaRitardoAmbi(drawings, file, bar);
  // Checked once before timing, because SQL leaves the order of equal skips open and a different
  // order could change the tables. The comparison takes its length from the database result, so
  // the expected list must be at least as long.
  if (!got.tables.ready || got.tables.Compagni != expected.tables.Compagni ||
      !std::equal(got.tables.CoppieOrdinate.begin(), got.tables.CoppieOrdinate.end(),
                  expected.tables.CoppieOrdinate.begin(),
                  [](auto& x, auto& y) { return x.a == y.a && x.b == y.b && x.rit == y.rit; })) {
    state.SkipWithError(("the database orders otherwise: " + got.message).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kp::skips::CalcolaRitardoAmbi(drawings, file, bar));
}
BENCHMARK(BM_FormazioniLoadThroughDatabase)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FormazioniSearch(benchmark::State& state) {
  const auto drawings = archive(5000);
  kp::MemoryProgress bar;
  kp::skips::MemoryPairsScratch scratch;
  // Loaded once outside the timed loop; every search reads the same tables.
  const auto load = kp::skips::CalcolaRitardoAmbi(drawings, scratch, bar);
  const kp::skips::ParametriFormazioni p{int(state.range(0)), int(state.range(1)),
                                         kp::skips::kLimiteRitardoMassimo};
  size_t rows = 0;
  for (auto _ : state) {
    const auto found = kp::skips::CercaFormazioni(load.tables, p, bar);
    // The timing covers turning the sets found into rows as well as the search, and the counter
    // reports the row count of the last pass.
    rows = kp::skips::righeFormazioni(found).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = double(rows);
}
// Each pair is the set size and then how many sets are wanted, so {8, 100} searches for 100 sets
// of 8.
BENCHMARK(BM_FormazioniSearch)
    ->Args({8, 100})
    ->Args({3, 20})
    ->Args({15, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
