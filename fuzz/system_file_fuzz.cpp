// Feeds arbitrary bytes to the system file reader. After each input either the read failed and
// the current system and conditions are exactly as before, or it succeeded, every invariant a
// view relies on holds, and writing the system back gives the input's bytes up to its last
// column, with every flag the layout reads as set written as -1 (and the type field of an
// orthogonal file as -1): for a file the program wrote, the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "systems/file_sistema.h"

using namespace kp::systems;

namespace {

// Tallies the callbacks the state makes. The enabled count is set back to 0 before an open that is
// to be judged, while closed is never reset, so a single close at any point shows up in the next
// check.
struct Counting : SystemObserver {
  void AbilitaComandiSistema() override { ++enabled; }
  void closeColumnView() override { ++closed; }
  int enabled = 0;
  int closed = 0;
};

// One state lives for the whole process and is never deleted, so each input opens over whatever
// the previous one left. The observer is attached inside the initialiser, before the first caller
// can get hold of the state.
SystemState& state() {
  static SystemState* s = [] {
    auto* st = new SystemState;
    static Counting observer;
    st->setObserver(&observer);
    return st;
  }();
  return *s;
}
// The downcast holds because state() registers a Counting object and nothing here replaces it.
Counting& observer() { return static_cast<Counting&>(state().observer()); }

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "system file reader: %s\n", what);
  std::abort();
}

// A copy of the scalar fields and the prognostic table, taken before an open and compared after a
// failed one. The kind is stored as its file value, the number a saved file would carry.
struct Fields {
  int16_t kind, guarantee, numbers, size;
  int32_t total, conditioned, final, records;
  int16_t prognostic[43];

  static Fields of(const SistemaCorrente& s) {
    Fields f{fileValue(s.TipoSistema), s.GaranziaOrtogonale, s.NumeroPronostici,
             s.DimensioneColonne,      s.ColonneTotali,      s.ColonneCondizionate,
             s.ColonneFinali,          s.NumeroRecordColonne, {}};
    std::memcpy(f.prognostic, s.Pronostico, sizeof f.prognostic);
    return f;
  }
  bool operator==(const Fields& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// The count is judged only while the flag is on, since a table that is off may hold any count. A
// table that is on with no rows passes.
template <class T>
void checkCount(const T& t) {
  if (t.active != 0 && t.active != Vero) broken("a kind's flag held as neither -1 nor 0");
  if (t.active != 0 && (t.count < 0 || t.count > T::Capacity)) broken("a count beyond its table");
}

void checkGroups(const GroupTable& t) {
  checkCount(t);
  if (t.active == 0) return;
  for (int g = 1; g <= t.count; ++g) {
    // Both lengths are checked before the loops below use them as bounds for the 1-based tables.
    if (t.numberCount[g] < 0 || t.numberCount[g] > GroupTable::MaxNumbers ||
        t.presenceCount[g] < 0 || t.presenceCount[g] > GroupTable::MaxPresences)
      broken("a group beyond its table");
    for (int i = 1; i <= t.numberCount[g]; ++i)
      if (t.numbers[g][i] < 1 || t.numbers[g][i] > 42) broken("a group number outside 1..42");
    for (int i = 1; i <= t.presenceCount[g]; ++i)
      if (t.presences[g][i] < 0 || t.presences[g][i] > 6) broken("a presence outside 0..6");
  }
}

// What writing back must give for an input that opened, walked from the layout alone: the input
// up to its last column, flags read as set turned to -1.
std::vector<uint8_t> normalised(const uint8_t* data, size_t size) {
  // The walk makes no bounds checks of its own. Its precondition is that the reader has already
  // accepted these bytes, so call it only after a successful open.
  std::vector<uint8_t> out(data, data + size);
  auto at = [&](size_t p) { return static_cast<int16_t>(out[p] | (out[p + 1] << 8)); };
  auto set = [&](size_t p) { out[p] = out[p + 1] = 0xFF; };
  auto setIfNonZero = [&](size_t p) {
    if (at(p) != 0) set(p);
  };
  int32_t records = 0;
  std::memcpy(&records, data, 4);  // little-endian host
  const int k = at(4);
  const int numbers = at(8);
  // Must be read before the flag at offset 22 is overwritten below; the walk later depends on it
  // to decide whether condition blocks follow.
  const bool orthogonal = at(22) != 0;
  size_t p = 24;
  if (orthogonal) {
    set(6);
    set(22);
    p += 2;  // the guarantee
  }
  p += 2 * static_cast<size_t>(numbers);
  if (!orthogonal) {
    // Values per row of blocks 1..12 in file order; blocks 13 and 14 are groups.
    static const int width[12] = {2, 2, 1, 1, 7, 6, 3, 1, 1, 1, 1, 1};
    // A block that is off takes only its 2-byte flag. One that is on adds a 2-byte count and then
    // its rows: with width 7 and a count of 2, that is 2 * 2 * 7 = 28 bytes.
    for (int block = 0; block < 14; ++block) {
      const bool on = at(p) != 0;
      setIfNonZero(p);
      p += 2;
      if (!on) continue;
      const int count = at(p);
      p += 2;
      if (block < 12) {
        p += 2 * static_cast<size_t>(count) * width[block];
        continue;
      }
      // All the lengths come first, two for each group, then all the values. Two groups whose four
      // lengths add up to 5 take 4 * 2 + 2 * 5 = 18 bytes.
      size_t values = 0;
      for (int g = 0; g < 2 * count; ++g) values += static_cast<size_t>(at(p + 2 * g));
      p += 4 * static_cast<size_t>(count) + 2 * values;
    }
  }
  // A record is k numbers and a final flag, 2k + 2 bytes, so 8 bytes when k is 3. Only the flag
  // may need turning to -1.
  for (int32_t r = 0; r < records; ++r) {
    p += 2 * static_cast<size_t>(k);
    setIfNonZero(p);
    p += 2;
  }
  out.resize(p);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SystemState& st = state();
  SistemaCorrente& s = st.current();
  ConditionTables& c = s.conditions;
  const Condizioni& editing = st.conditions();

  // An input of `size` bytes can reach no record beyond size / 6.
  int64_t reach = static_cast<int64_t>(size / 6) + 1;
  // The smallest record has two numbers and a flag, 6 bytes, so 600 bytes give a reach of 101. The
  // records still held from an earlier input are included too, and the next line keeps the reach
  // inside the store.
  if (reach < s.NumeroRecordColonne) reach = s.NumeroRecordColonne;
  if (reach > kp::CapacitaArchivio) reach = kp::CapacitaArchivio;
  static std::vector<Colonna> records;
  // The end pointer is one past record `reach`, so slot 0 is copied as well and records[i] lines
  // up with ArchivioColonne[i].
  records.assign(&s.ArchivioColonne[0], &s.ArchivioColonne[0] + reach + 1);
  static const auto before = std::make_unique<ConditionTables>();
  static const auto editingBefore = std::make_unique<Condizioni>();
  *before = c;
  *editingBefore = editing;
  const Fields fields = Fields::of(s);
  observer().enabled = 0;

  const FileResult r = openSystemBytes(data, size, st);

  if (observer().closed != 0) broken("an Open closed the column view");
  if (std::memcmp(&editing, editingBefore.get(), sizeof editing) != 0)
    broken("an Open changed what the builder is editing");
  // A refused input must leave no trace: fields, conditions and store are each compared with the
  // copies taken before the open.
  if (!r.ok) {
    if (r.error.empty()) broken("a failure without a reason");
    if (observer().enabled != 0) broken("system commands enabled after a failed read");
    if (!(Fields::of(s) == fields)) broken("a failed read changed the system's fields");
    if (std::memcmp(&c, before.get(), sizeof c) != 0)
      broken("a failed read changed the conditions");
    if (std::memcmp(&s.ArchivioColonne[0], records.data(), records.size() * sizeof(Colonna)) != 0)
      broken("a failed read changed the store");
    return 0;
  }

  if (observer().enabled != 1) broken("a good read did not enable the system commands once");
  const int k = s.DimensioneColonne;
  const int32_t n = s.NumeroRecordColonne;
  if (k < 2 || k > 6) broken("a column size outside 2..6");
  if (n < 0 || n > kp::CapacitaArchivio) broken("a record count beyond the store");
  if (s.NumeroPronostici < 0 || s.NumeroPronostici > 42) broken("a prognostic count outside 0..42");
  if (fileValue(s.TipoSistema) < -1 || fileValue(s.TipoSistema) > 4)
    broken("a system type outside -1..4");
  if (s.isOrthogonal() && (s.GaranziaOrtogonale < 0 || s.GaranziaOrtogonale > 2))
    broken("a guarantee outside 0..2");
  // For i = 1 the comparison is with slot 0, so a slot 0 of 0 makes the first number at least 1.
  // Strict ascent also rules out duplicates.
  for (int i = 1; i <= s.NumeroPronostici; ++i)
    if (s.Pronostico[i] <= s.Pronostico[i - 1] || s.Pronostico[i] > 42)
      broken("a prognostic that is not ascending 1..42");
  // A shorter list must not clear the rest of the table: what stood there before the open has to
  // remain.
  for (int i = s.NumeroPronostici + 1; i <= 42; ++i)
    if (s.Pronostico[i] != fields.prognostic[i]) broken("prognostic positions beyond P changed");

  // Records 1..n are checked for content, and those from n + 1 to the reach must still equal the
  // copy byte for byte.
  for (int64_t rec = 1; rec <= reach; ++rec) {
    const Colonna& now = s.ArchivioColonne[static_cast<int32_t>(rec)];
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

  // An orthogonal file carries no condition blocks, so the tables must be as they were before the
  // open.
  if (s.isOrthogonal()) {
    if (std::memcmp(&c, before.get(), sizeof c) != 0)
      broken("an orthogonal file changed the conditions");
  } else {
    checkCount(c.NumeriFissi), checkCount(c.CondSomme), checkCount(c.CondPariDispari);
    checkCount(c.CondDistanza), checkCount(c.CondInterruzioni), checkCount(c.CondFormula6);
    checkCount(c.CondFormula7), checkCount(c.CondFormula14), checkCount(c.CondConsecutivi);
    checkCount(c.CondSimmetrie), checkCount(c.CondParalleli), checkCount(c.CondNumCons);
    checkGroups(c.GruppiAnd), checkGroups(c.GruppiOr);
    for (int i = 1; i <= c.NumeriFissi.count && c.NumeriFissi.active != 0; ++i)
      if (c.NumeriFissi.rows[i][0] < 0 || c.NumeriFissi.rows[i][0] > 42)
        broken("a fixed number outside 0..42");
  }

  // This comes after the checks on the state, because the second open below overwrites it.
  const std::vector<uint8_t> again = systemFileBytes(st);
  if (again != normalised(data, size))
    broken("the opened system does not write back to the bytes it was read from");
  // Written back, it opens to the same bytes once more.
  observer().enabled = 0;
  if (!openSystemBytes(again.data(), again.size(), st).ok || systemFileBytes(st) != again)
    broken("a system written back does not open to the same bytes");
  return 0;
}
