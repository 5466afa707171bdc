// Feeds arbitrary bytes to the system file reader. After each input either the read failed and
// the current system and conditions are exactly as before, or it succeeded, every invariant a
// view relies on holds, and writing the system back gives the input's bytes up to its last column.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "systems/file_sistema.h"

using namespace kp::systems;

namespace {

int enabledCalls = 0;

Condizioni& tables() {
  static Condizioni c;
  return c;
}

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "system file reader: %s\n", what);
  std::abort();
}

struct Fields {
  int16_t orthogonal, inForce, type, guarantee, numbers, size;
  int32_t total, conditioned, final, records;
  int16_t prognostic[43];

  static Fields of(const SistemaCorrente& s) {
    Fields f{s.SistemaOrtogonale, s.DimensioneSviluppo, s.TipoSistema, s.GaranziaOrtogonale,
             s.NumeroPronostici, s.DimensioneColonne, s.ColonneTotali, s.ColonneCondizionate,
             s.ColonneFinali, s.NumeroRecordColonne, {}};
    std::memcpy(f.prognostic, s.Pronostico, sizeof f.prognostic);
    return f;
  }
  bool operator==(const Fields& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

template <class T>
void checkCount(const T& t) {
  if (t.Flag != 0 && (t.Numero < 0 || t.Numero > T::Capacity)) broken("a count beyond its table");
}

void checkGroups(const TabellaGruppi& t) {
  checkCount(t);
  if (t.Flag == 0) return;
  for (int g = 1; g <= t.Numero; ++g) {
    if (t.NumeroNumeri[g] < 0 || t.NumeroNumeri[g] > TabellaGruppi::MaxNumeri ||
        t.NumeroPresenze[g] < 0 || t.NumeroPresenze[g] > TabellaGruppi::MaxPresenze)
      broken("a group beyond its table");
    for (int i = 1; i <= t.NumeroNumeri[g]; ++i)
      if (t.Numeri[g][i] < 1 || t.Numeri[g][i] > 42) broken("a group number outside 1..42");
    for (int i = 1; i <= t.NumeroPresenze[g]; ++i)
      if (t.Presenze[g][i] < 0 || t.Presenze[g][i] > 6) broken("a presence outside 0..6");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setAbilitaComandiSistema([] { ++enabledCalls; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = tables();

  // An input of `size` bytes can reach no record beyond size / 6.
  int64_t reach = static_cast<int64_t>(size / 6) + 1;
  if (reach < s.NumeroRecordColonne) reach = s.NumeroRecordColonne;
  if (reach > CapacitaArchivio) reach = CapacitaArchivio;
  static std::vector<Colonna> records;
  records.assign(s.ArchivioColonne, s.ArchivioColonne + reach + 1);
  static Condizioni before;
  before = c;
  const Fields fields = Fields::of(s);
  enabledCalls = 0;

  const FileResult r = openSystemBytes(data, size, s, c);

  if (!r.ok) {
    if (r.error.empty()) broken("a failure without a reason");
    if (enabledCalls != 0) broken("system commands enabled after a failed read");
    if (!(Fields::of(s) == fields)) broken("a failed read changed the system's fields");
    if (std::memcmp(&c, &before, sizeof c) != 0) broken("a failed read changed the conditions");
    if (std::memcmp(s.ArchivioColonne, records.data(), records.size() * sizeof(Colonna)) != 0)
      broken("a failed read changed the store");
    return 0;
  }

  if (enabledCalls != 1) broken("a good read did not enable the system commands once");
  const int k = s.DimensioneColonne;
  const int32_t n = s.NumeroRecordColonne;
  if (k < 2 || k > 6) broken("a column size outside 2..6");
  if (n < 0 || n > CapacitaArchivio) broken("a record count beyond the store");
  if (s.NumeroPronostici < 0 || s.NumeroPronostici > 42) broken("a prognostic count outside 0..42");
  if (s.TipoSistema < -1 || s.TipoSistema > 4) broken("a system type outside -1..4");
  if (s.SistemaOrtogonale != 0 && (s.GaranziaOrtogonale < 0 || s.GaranziaOrtogonale > 2))
    broken("a guarantee outside 0..2");
  if (s.DimensioneSviluppo != fields.inForce) broken("the set size in force changed");
  for (int i = 1; i <= s.NumeroPronostici; ++i)
    if (s.Pronostico[i] <= s.Pronostico[i - 1] || s.Pronostico[i] > 42)
      broken("a prognostic that is not ascending 1..42");
  for (int i = s.NumeroPronostici + 1; i <= 42; ++i)
    if (s.Pronostico[i] != fields.prognostic[i]) broken("prognostic positions beyond P changed");

  for (int64_t rec = 1; rec <= reach; ++rec) {
    const Colonna& now = s.ArchivioColonne[rec];
    const Colonna& was = records[rec];
    if (rec > n) {
      if (std::memcmp(&now, &was, sizeof now) != 0) broken("a record beyond N changed");
      continue;
    }
    for (int j = 1; j <= k; ++j)
      if (now.Numeri[j] <= (j == 1 ? 0 : now.Numeri[j - 1]) || now.Numeri[j] > 42)
        broken("a record that is not ascending 1..42");
    if (now.Finale != Vero && now.Finale != Falso) broken("a final flag other than -1 or 0");
    if (now.Numeri[0] != was.Numeri[0]) broken("a record's unused slot changed");
    for (int j = k + 1; j <= 6; ++j)
      if (now.Numeri[j] != was.Numeri[j]) broken("positions beyond k changed");
  }

  if (s.SistemaOrtogonale != 0) {
    if (std::memcmp(&c, &before, sizeof c) != 0) broken("an orthogonal file changed the conditions");
  } else {
    checkCount(c.NumeriFissi), checkCount(c.CondSomme), checkCount(c.CondPariDispari);
    checkCount(c.CondDistanza), checkCount(c.CondInterruzioni), checkCount(c.CondFormula6);
    checkCount(c.CondFormula7), checkCount(c.CondFormula14), checkCount(c.CondConsecutivi);
    checkCount(c.CondSimmetrie), checkCount(c.CondParalleli), checkCount(c.CondNumCons);
    checkGroups(c.GruppiAnd), checkGroups(c.GruppiOr);
    for (int i = 1; i <= c.NumeriFissi.Numero && c.NumeriFissi.Flag != 0; ++i)
      if (c.NumeriFissi.Righe[i][0] < 0 || c.NumeriFissi.Righe[i][0] > 42)
        broken("a fixed number outside 0..42");
    const size_t kept = offsetof(Condizioni, NumeriScelti);
    if (std::memcmp(reinterpret_cast<const char*>(&c) + kept,
                    reinterpret_cast<const char*>(&before) + kept, sizeof c - kept) != 0)
      broken("the pickers or the relation changed");
  }

  // Bytes after the last column are not read, so the system writes back to the input's start.
  const std::vector<uint8_t> again = systemFileBytes(s, c);
  if (again.size() > size || (!again.empty() && std::memcmp(again.data(), data, again.size()) != 0))
    broken("the opened system does not write back to the bytes it was read from");
  return 0;
}
