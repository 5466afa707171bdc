// Writes saved systems into the folder given on the command line, the seeds the system file fuzz
// target starts from: a few small ones, and two stores of tens of thousands of records.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "systems/file_sistema.h"

using namespace kp::systems;

namespace {

SystemState& state() {
  static SystemState s;
  return s;
}
ConditionTables& tables() { return state().current().conditions; }

// Every k-subset of `numbers` as records 1..n; every `drop`-th one left out of the final system.
void build(const std::vector<int>& numbers, int k, int type, int drop = 0) {
  SistemaCorrente& s = state().current();
  s.TipoSistema = static_cast<SystemKind>(type);
  s.NumeroPronostici = static_cast<int16_t>(numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) s.Pronostico[i + 1] = static_cast<int16_t>(numbers[i]);
  s.DimensioneColonne = static_cast<int16_t>(k);
  std::vector<int> pos(k);
  for (int i = 0; i < k; ++i) pos[i] = i;
  const int p = static_cast<int>(numbers.size());
  int32_t n = 0, kept = 0;
  while (true) {
    Colonna& c = s.ArchivioColonne[++n];
    for (int j = 0; j < k; ++j) c.Numeri[j + 1] = static_cast<int16_t>(numbers[pos[j]]);
    c.Finale = drop != 0 && n % drop == 0 ? Falso : Vero;
    kept += c.Finale != 0;
    int i = k - 1;
    while (i >= 0 && pos[i] == p - k + i) --i;
    if (i < 0) break;
    ++pos[i];
    for (int j = i + 1; j < k; ++j) pos[j] = pos[j - 1] + 1;
  }
  s.NumeroRecordColonne = s.ColonneTotali = s.ColonneCondizionate = n;
  s.ColonneFinali = type == 0 ? 0 : kept;
}

void everyKind(ConditionTables& c) {
  auto one = [](auto& t, std::initializer_list<int> values) {
    t.active = Vero;
    t.count = 0;
    for (int v : values) t.rows[++t.count][0] = static_cast<int16_t>(v);
  };
  c.CondSomme.active = Vero, c.CondSomme.count = 1;
  c.CondSomme.rows[1][0] = 20, c.CondSomme.rows[1][1] = 60;
  c.CondPariDispari.active = Vero, c.CondPariDispari.count = 1;
  c.CondPariDispari.rows[1][0] = 1, c.CondPariDispari.rows[1][1] = 1;
  one(c.CondInterruzioni, {1});
  one(c.CondDistanza, {2, 5});
  one(c.NumeriFissi, {7});
  one(c.CondNumCons, {1});
  one(c.CondConsecutivi, {0});
  one(c.CondParalleli, {0});
  one(c.CondSimmetrie, {0});
  c.CondFormula7.active = Vero, c.CondFormula7.count = 0;  // on with no rows: a file may hold that
  c.CondFormula6.active = Vero, c.CondFormula6.count = 1;
  for (int v = 0; v < 7; ++v) c.CondFormula6.rows[1][v] = v == 0 ? 1 : -1;
  c.CondFormula14.active = Vero, c.CondFormula14.count = 1;
  c.CondFormula14.rows[1][0] = 1, c.CondFormula14.rows[1][1] = 1, c.CondFormula14.rows[1][2] = -1;
  for (GroupTable* g : {&c.GruppiAnd, &c.GruppiOr}) {
    g->active = Vero, g->count = 2;
    g->numberCount[1] = 2, g->numbers[1][1] = 7, g->numbers[1][2] = 9;
    g->presenceCount[1] = 2, g->presences[1][1] = 0, g->presences[1][2] = 1;
    g->numberCount[2] = 0, g->presenceCount[2] = 1, g->presences[2][1] = 0;
  }
}

// Bytes as another writer that follows the layout may leave them: flags set with other non-zero
// values than -1, the type field of an orthogonal file not -1.
bool saveForeign(const std::string& folder, const char* name,
                 std::initializer_list<std::pair<size_t, int16_t>> changes) {
  std::vector<uint8_t> bytes = systemFileBytes(state());
  for (const auto& [offset, value] : changes) {
    if (offset + 2 > bytes.size()) return false;
    bytes[offset] = static_cast<uint8_t>(static_cast<uint16_t>(value) & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok && openSystem(path, state()).ok;
}

bool save(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  FileResult r = saveSystem(path, state());
  if (r.ok) r = openSystem(path, state());  // a seed must be a good file
  if (!r.ok) std::fprintf(stderr, "%s: %s\n", name, r.error.c_str());
  return r.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  SistemaCorrente& s = state().current();
  bool ok = true;

  build({2, 5, 7, 11, 13, 17, 19, 23, 29, 31}, 3, 0);
  ok &= save(folder, "ten_in_threes.kxd");  // the 1,032-byte file
  // Its first column's Finale (after 24 + 20 + 28 bytes and three numbers) held as 3.
  ok &= saveForeign(folder, "foreign_final.kxd", {{78, 3}});

  build({3, 7, 9, 12, 40}, 2, 0);
  everyKind(tables());
  ok &= save(folder, "every_kind.kxd");
  tables() = ConditionTables{};

  build({1, 8, 15, 22, 29, 36}, 3, 1, 3);
  ok &= save(folder, "reduced.kxd");

  build({4, 5, 6, 10, 40, 41, 42}, 6, 0);
  ok &= save(folder, "sixes.kxd");

  build({10, 20, 30, 40, 42}, 3, 0, 2);
  s.TipoSistema = SystemKind::Orthogonal, s.GaranziaOrtogonale = 1, s.ColonneCondizionate = 0;
  ok &= save(folder, "orthogonal.kxd");
  // Orthogonal flag 1 and type 2 in place of -1 and -1.
  ok &= saveForeign(folder, "foreign_orthogonal.kxd", {{22, 1}, {6, 2}});

  build({1, 2, 3}, 2, 0);
  s.NumeroRecordColonne = s.ColonneCondizionate = 0;
  ok &= save(folder, "empty.kxd");

  // Large stores: every six of 20 numbers (38,760 records, about 540 KB) reduced, with every kind
  // of condition; every six of 18 numbers (18,564 records) as an orthogonal cover.
  std::vector<int> twenty, eighteen;
  for (int n = 1; n <= 20; ++n) twenty.push_back(2 * n + (n % 3 == 0));
  for (int n = 1; n <= 18; ++n) eighteen.push_back(n + 24);
  build(twenty, 6, 2, 3);
  everyKind(tables());
  ok &= save(folder, "large_reduced.kxd");
  tables() = ConditionTables{};

  build(eighteen, 6, 0, 5);
  s.TipoSistema = SystemKind::Orthogonal, s.GaranziaOrtogonale = 2, s.ColonneCondizionate = 0;
  ok &= save(folder, "large_orthogonal.kxd");

  return ok ? 0 : 1;
}
