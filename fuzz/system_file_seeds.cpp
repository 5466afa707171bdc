// Writes a few small saved systems into the folder given on the command line: the seeds the
// system file fuzz target starts from.
#include <cstdio>
#include <string>
#include <vector>

#include "systems/file_sistema.h"

using namespace kp::systems;

namespace {

Condizioni& tables() {
  static Condizioni c;
  return c;
}

// Every k-subset of `numbers` as records 1..n; every `drop`-th one left out of the final system.
void build(const std::vector<int>& numbers, int k, int type, int drop = 0) {
  SistemaCorrente& s = sistemaCorrente();
  s.SistemaOrtogonale = Falso;
  s.TipoSistema = static_cast<int16_t>(type);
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

void everyKind(Condizioni& c) {
  auto one = [](auto& t, std::initializer_list<int> values) {
    t.Flag = Vero;
    t.Numero = 0;
    for (int v : values) t.Righe[++t.Numero][0] = static_cast<int16_t>(v);
  };
  c.CondSomme.Flag = Vero, c.CondSomme.Numero = 1;
  c.CondSomme.Righe[1][0] = 20, c.CondSomme.Righe[1][1] = 60;
  c.CondPariDispari.Flag = Vero, c.CondPariDispari.Numero = 1;
  c.CondPariDispari.Righe[1][0] = 1, c.CondPariDispari.Righe[1][1] = 1;
  one(c.CondInterruzioni, {1});
  one(c.CondDistanza, {2, 5});
  one(c.NumeriFissi, {7});
  one(c.CondNumCons, {1});
  one(c.CondConsecutivi, {0});
  one(c.CondParalleli, {0});
  one(c.CondSimmetrie, {0});
  c.CondFormula7.Flag = Vero, c.CondFormula7.Numero = 0;  // on with no rows: a file may hold that
  c.CondFormula6.Flag = Vero, c.CondFormula6.Numero = 1;
  for (int v = 0; v < 7; ++v) c.CondFormula6.Righe[1][v] = v == 0 ? 1 : -1;
  c.CondFormula14.Flag = Vero, c.CondFormula14.Numero = 1;
  c.CondFormula14.Righe[1][0] = 1, c.CondFormula14.Righe[1][1] = 1, c.CondFormula14.Righe[1][2] = -1;
  for (TabellaGruppi* g : {&c.GruppiAnd, &c.GruppiOr}) {
    g->Flag = Vero, g->Numero = 2;
    g->NumeroNumeri[1] = 2, g->Numeri[1][1] = 7, g->Numeri[1][2] = 9;
    g->NumeroPresenze[1] = 2, g->Presenze[1][1] = 0, g->Presenze[1][2] = 1;
    g->NumeroNumeri[2] = 0, g->NumeroPresenze[2] = 1, g->Presenze[2][1] = 0;
  }
}

bool save(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  FileResult r = saveSystem(path, sistemaCorrente(), tables());
  if (r.ok) r = openSystem(path, sistemaCorrente(), tables());  // a seed must be a good file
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
  SistemaCorrente& s = sistemaCorrente();
  bool ok = true;

  build({2, 5, 7, 11, 13, 17, 19, 23, 29, 31}, 3, 0);
  ok &= save(folder, "ten_in_threes.kxd");  // the 1,032-byte file

  build({3, 7, 9, 12, 40}, 2, 0);
  everyKind(tables());
  ok &= save(folder, "every_kind.kxd");
  tables() = Condizioni{};

  build({1, 8, 15, 22, 29, 36}, 3, 1, 3);
  ok &= save(folder, "reduced.kxd");

  build({4, 5, 6, 10, 40, 41, 42}, 6, 0);
  ok &= save(folder, "sixes.kxd");

  build({10, 20, 30, 40, 42}, 3, 0, 2);
  s.SistemaOrtogonale = Vero, s.TipoSistema = -1, s.GaranziaOrtogonale = 1, s.ColonneCondizionate = 0;
  ok &= save(folder, "orthogonal.kxd");

  build({1, 2, 3}, 2, 0);
  s.SistemaOrtogonale = Falso, s.NumeroRecordColonne = s.ColonneCondizionate = 0;
  ok &= save(folder, "empty.kxd");

  return ok ? 0 : 1;
}
