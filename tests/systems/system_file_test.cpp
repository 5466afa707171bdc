#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "systems/file_sistema.h"

namespace fs = std::filesystem;
using namespace kp::systems;

namespace {

// An encoder of our own, written from the layout, to check the writer and to forge bad files.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& i16(int v) {
    auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    b.push_back(static_cast<uint8_t>(u & 0xff));
    b.push_back(static_cast<uint8_t>(u >> 8));
    return *this;
  }
  Bytes& i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xff));
    return *this;
  }
  Bytes& add(const Bytes& o) {
    b.insert(b.end(), o.b.begin(), o.b.end());
    return *this;
  }
};

// Every k-subset of `numbers`, lexicographic, as records 1..n with Finale -1.
int32_t storeAllColumns(SistemaCorrente& s, const std::vector<int>& numbers, int k) {
  std::vector<int> pos(k);
  for (int i = 0; i < k; ++i) pos[i] = i;
  int32_t n = 0;
  const int p = static_cast<int>(numbers.size());
  while (true) {
    Colonna& c = s.ArchivioColonne[++n];
    for (int j = 0; j < k; ++j) c.Numeri[j + 1] = static_cast<int16_t>(numbers[pos[j]]);
    c.Finale = Vero;
    int i = k - 1;
    while (i >= 0 && pos[i] == p - k + i) --i;
    if (i < 0) break;
    ++pos[i];
    for (int j = i + 1; j < k; ++j) pos[j] = pos[j - 1] + 1;
  }
  return n;
}

const std::vector<int> Ten = {2, 5, 7, 11, 13, 17, 19, 23, 29, 31};

// What a failed Open must leave exactly as it was.
struct Snapshot {
  int16_t fields[8];
  int32_t counts[4];
  int16_t pronostico[43];
  std::vector<Colonna> records;
  std::vector<uint8_t> tables;

  static Snapshot of(const SistemaCorrente& s, const Condizioni& c, int32_t upTo) {
    Snapshot x{{s.SistemaOrtogonale, s.DimensioneSviluppo, s.TipoSistema, s.GaranziaOrtogonale,
                s.NumeroPronostici, s.DimensioneColonne, 0, 0},
               {s.ColonneTotali, s.ColonneCondizionate, s.ColonneFinali, s.NumeroRecordColonne},
               {},
               std::vector<Colonna>(s.ArchivioColonne, s.ArchivioColonne + upTo + 1),
               std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&c),
                                    reinterpret_cast<const uint8_t*>(&c) + sizeof c)};
    std::memcpy(x.pronostico, s.Pronostico, sizeof x.pronostico);
    return x;
  }
  bool operator==(const Snapshot& o) const {
    return std::memcmp(fields, o.fields, sizeof fields) == 0 &&
           std::memcmp(counts, o.counts, sizeof counts) == 0 &&
           std::memcmp(pronostico, o.pronostico, sizeof pronostico) == 0 &&
           records.size() == o.records.size() &&
           std::memcmp(records.data(), o.records.data(), records.size() * sizeof(Colonna)) == 0 &&
           tables == o.tables;
  }
};

class SystemFile : public ::testing::Test {
 protected:
  SistemaCorrente& s = sistemaCorrente();
  std::unique_ptr<Condizioni> owned = std::make_unique<Condizioni>();
  Condizioni& c = *owned;
  fs::path dir;
  int enabled = 0;

  void SetUp() override {
    s.SistemaOrtogonale = s.DimensioneSviluppo = s.TipoSistema = s.GaranziaOrtogonale = 0;
    s.NumeroPronostici = s.DimensioneColonne = 0;
    s.ColonneTotali = s.ColonneCondizionate = s.ColonneFinali = s.NumeroRecordColonne = 0;
    std::fill(std::begin(s.Pronostico), std::end(s.Pronostico), 0);
    std::memset(static_cast<void*>(s.ArchivioColonne), 0,
                sizeof(Colonna) * (static_cast<size_t>(CapacitaArchivio) + 1));
    setAbilitaComandiSistema([this] { ++enabled; });
    std::random_device rd;
    dir = fs::temp_directory_path() / ("kp_system_file_" + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    setAbilitaComandiSistema(nullptr);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // A complete conditioned system over `numbers` in sets of k.
  void conditioned(const std::vector<int>& numbers, int k) {
    s.SistemaOrtogonale = Falso;
    s.TipoSistema = 0;
    s.NumeroPronostici = static_cast<int16_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) s.Pronostico[i + 1] = static_cast<int16_t>(numbers[i]);
    s.DimensioneColonne = static_cast<int16_t>(k);
    s.NumeroRecordColonne = storeAllColumns(s, numbers, k);
    s.ColonneTotali = s.ColonneCondizionate = s.NumeroRecordColonne;
    s.ColonneFinali = 0;
  }
  void orthogonal(const std::vector<int>& numbers, int k, int guarantee) {
    conditioned(numbers, k);
    s.SistemaOrtogonale = Vero;
    s.TipoSistema = -1;
    s.GaranziaOrtogonale = static_cast<int16_t>(guarantee);
    s.ColonneCondizionate = 0;
    s.ColonneFinali = 0;
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      if (r % 4 != 1) s.ArchivioColonne[r].Finale = Falso;
      else ++s.ColonneFinali;
  }
  // Every one of the fourteen kinds active with a few rows.
  void everyKind() {
    c.CondSomme = {};
    c.CondSomme.Flag = Vero;
    c.CondSomme.Numero = 2;
    c.CondSomme.Righe[1][0] = 40, c.CondSomme.Righe[1][1] = 80;
    c.CondSomme.Righe[2][0] = 100, c.CondSomme.Righe[2][1] = 90;  // from above to is kept
    c.CondPariDispari.Flag = Vero, c.CondPariDispari.Numero = 1;
    c.CondPariDispari.Righe[1][0] = 2, c.CondPariDispari.Righe[1][1] = 1;
    auto one = [](auto& t, std::initializer_list<int> values) {
      t.Flag = Vero;
      t.Numero = 0;
      for (int v : values) t.Righe[++t.Numero][0] = static_cast<int16_t>(v);
    };
    one(c.CondInterruzioni, {0, 2});
    one(c.CondDistanza, {1, 19, 41});
    one(c.NumeriFissi, {5, 42});
    one(c.CondNumCons, {1});
    one(c.CondConsecutivi, {0, 1, 2, 3, 4, 5});
    one(c.CondParalleli, {0});
    one(c.CondSimmetrie, {0, 1});
    c.CondFormula6.Flag = Vero, c.CondFormula6.Numero = 1;
    int16_t f6[7] = {2, -1, -1, 1, -1, -1, 0};
    std::memcpy(c.CondFormula6.Righe[1], f6, sizeof f6);
    c.CondFormula7.Flag = Vero, c.CondFormula7.Numero = 2;
    for (int v = 0; v < 6; ++v) c.CondFormula7.Righe[1][v] = -1, c.CondFormula7.Righe[2][v] = v % 2;
    c.CondFormula14.Flag = Vero, c.CondFormula14.Numero = 1;
    c.CondFormula14.Righe[1][0] = 1, c.CondFormula14.Righe[1][1] = -1, c.CondFormula14.Righe[1][2] = 2;
    group(c.GruppiAnd, {{1, 5, 9}, {0, 2}});
    group(c.GruppiAnd, {{}, {0}});
    group(c.GruppiOr, {{10, 20, 30, 40}, {1, 2, 3}});
  }
  static void group(TabellaGruppi& t, std::pair<std::vector<int>, std::vector<int>> g) {
    t.Flag = Vero;
    const int n = ++t.Numero;
    t.NumeroNumeri[n] = static_cast<int16_t>(g.first.size());
    for (size_t i = 0; i < g.first.size(); ++i) t.Numeri[n][i + 1] = static_cast<int16_t>(g.first[i]);
    t.NumeroPresenze[n] = static_cast<int16_t>(g.second.size());
    for (size_t i = 0; i < g.second.size(); ++i) t.Presenze[n][i + 1] = static_cast<int16_t>(g.second[i]);
  }

  std::string file(const std::string& name) const { return (dir / name).string(); }
  static std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Replaces the current system by something else, so that an Open has to restore everything.
  void scramble() {
    s.NumeroRecordColonne = 3;
    s.DimensioneColonne = 6;
    s.TipoSistema = 2;
    s.NumeroPronostici = 7;
    s.ColonneTotali = s.ColonneCondizionate = s.ColonneFinali = 99;
    s.SistemaOrtogonale = Vero;
    for (int32_t r = 1; r <= 200; ++r) s.ArchivioColonne[r] = Colonna{{0, 1, 2, 3, 4, 5, 6}, 7};
    c = Condizioni{};
  }
};

TEST_F(SystemFile, SetsOfThreeFromTenNumbersMake1032BytesInTheirLayout) {
  conditioned(Ten, 3);
  ASSERT_EQ(s.NumeroRecordColonne, 120);

  Bytes e;
  e.i32(120).i16(3).i16(0).i16(10).i32(120).i32(120).i32(0).i16(0);
  for (int n : Ten) e.i16(n);
  for (int block = 0; block < 14; ++block) e.i16(0);
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b)
      for (int d = b + 1; d < 10; ++d) e.i16(Ten[a]).i16(Ten[b]).i16(Ten[d]).i16(-1);
  ASSERT_EQ(e.b.size(), 1032u);

  EXPECT_EQ(systemFileBytes(s, c), e.b);
  ASSERT_TRUE(saveSystem(file("ten.kxd"), s, c).ok);
  EXPECT_EQ(read(file("ten.kxd")), e.b);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"ten.kxd"});
}

TEST_F(SystemFile, OrthogonalFileHasTheGuaranteeAndNoConditionBlocks) {
  orthogonal(Ten, 4, 1);
  everyKind();  // in memory, but an orthogonal file carries none of it
  const auto bytes = systemFileBytes(s, c);

  ASSERT_EQ(bytes.size(), 26u + 2 * 10 + 210u * 5 * 2);
  Bytes head;
  head.i32(210).i16(4).i16(-1).i16(10).i32(210).i32(0).i32(s.ColonneFinali).i16(-1).i16(1);
  EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));
  EXPECT_EQ(bytes[26], 2);   // the prognostic starts at byte 26
  EXPECT_EQ(bytes[27], 0);
  EXPECT_EQ(bytes[44], 31);  // its tenth number
  Bytes first;
  first.i16(2).i16(5).i16(7).i16(11).i16(-1);
  EXPECT_TRUE(std::equal(first.b.begin(), first.b.end(), bytes.begin() + 46));
}

TEST_F(SystemFile, ConditionBlocksInFileOrderWithTheGroupLayout) {
  conditioned(Ten, 2);
  c.CondSomme.Flag = Vero, c.CondSomme.Numero = 2;
  c.CondSomme.Righe[1][0] = 10, c.CondSomme.Righe[1][1] = 20;
  c.CondSomme.Righe[2][0] = 30, c.CondSomme.Righe[2][1] = 40;
  c.CondSomme.Righe[3][0] = 77;  // beyond the count: not written
  c.NumeriFissi.Flag = Vero, c.NumeriFissi.Numero = 1, c.NumeriFissi.Righe[1][0] = 7;
  c.CondDistanza.Flag = Falso, c.CondDistanza.Numero = 3;  // flag 0: two bytes whatever it holds
  group(c.GruppiAnd, {{1, 5, 9}, {0, 2}});
  group(c.GruppiAnd, {{10, 20}, {1}});

  Bytes blocks;
  blocks.i16(-1).i16(2).i16(10).i16(20).i16(30).i16(40);  // 1 Sums
  blocks.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);       // 2..7
  blocks.i16(-1).i16(1).i16(7);                            // 8 Fixed
  blocks.i16(0).i16(0).i16(0).i16(0);                      // 9..12
  blocks.i16(-1).i16(2).i16(3).i16(2).i16(2).i16(1);       // 13 AND: count, sizes, presences
  blocks.i16(1).i16(5).i16(9).i16(0).i16(2).i16(10).i16(20).i16(1);
  blocks.i16(0);                                           // 14 OR

  const auto bytes = systemFileBytes(s, c);
  const size_t start = 24 + 20, records = 45 * 3 * 2;
  ASSERT_EQ(bytes.size(), start + blocks.b.size() + records);
  EXPECT_TRUE(std::equal(blocks.b.begin(), blocks.b.end(), bytes.begin() + start));
}

TEST_F(SystemFile, ConditionedSystemWithEveryKindComesBackWhole) {
  conditioned(Ten, 5);
  everyKind();
  const auto savedTables = std::make_unique<Condizioni>(c);
  const auto saved = systemFileBytes(s, c);
  ASSERT_TRUE(saveSystem(file("all.kxd"), s, c).ok);

  scramble();
  // What Open leaves as it was: the pickers, the active vector, the relation, positions above
  // P and k, records above N, the set size in force and the guarantee.
  c.NumeriScelti[3] = c.SceltaFissi[5] = c.SceltaAnd[9] = 1;
  c.SceltaPresenzeOr[2] = 1;
  c.NumeroSceltaAnd = 4;
  c.CondizioniAttive[4] = 1;
  c.NumeroCondizioniAttive = 6;
  c.RelazioneCondizioni = RelXor;
  s.DimensioneSviluppo = 4;
  s.GaranziaOrtogonale = 2;
  s.Pronostico[11] = 40;
  const auto keptTables = std::make_unique<Condizioni>(c);

  const FileResult r = openSystem(file("all.kxd"), s, c);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(systemFileBytes(s, c), saved);
  EXPECT_EQ(s.SistemaOrtogonale, Falso);
  EXPECT_EQ(s.TipoSistema, 0);
  EXPECT_EQ(s.NumeroRecordColonne, 252);
  EXPECT_EQ(s.DimensioneColonne, 5);
  EXPECT_EQ(s.DimensioneSviluppo, 4);
  EXPECT_EQ(s.GaranziaOrtogonale, 2);
  EXPECT_EQ(s.Pronostico[11], 40);
  EXPECT_EQ(s.ArchivioColonne[1].Numeri[6], 6);    // beyond k: left
  EXPECT_EQ(s.ArchivioColonne[1].Numeri[0], 0);    // the unused slot: left
  EXPECT_EQ(s.ArchivioColonne[252].Numeri[5], 31);
  EXPECT_EQ(s.ArchivioColonne[253].Numeri[1], 0);  // beyond N: untouched (it was zero)

  EXPECT_EQ(c.GruppiOr.Numeri[1][4], 40);
  EXPECT_EQ(c.GruppiAnd.NumeroNumeri[2], 0);
  EXPECT_EQ(c.CondSomme.Righe[2][0], 100);
  EXPECT_EQ(c.CondFormula6.Righe[1][6], 0);
  EXPECT_EQ(0, std::memcmp(&c.NumeriScelti, &keptTables->NumeriScelti,
                           sizeof(Condizioni) - offsetof(Condizioni, NumeriScelti)));
  EXPECT_EQ(c.CondConsecutivi.Righe[6][0], savedTables->CondConsecutivi.Righe[6][0]);
}

TEST_F(SystemFile, KindOffInTheFileOnlyClearsItsFlag) {
  conditioned(Ten, 2);
  const auto bytes = systemFileBytes(s, c);  // every flag 0
  c.CondSomme.Flag = Vero, c.CondSomme.Numero = 2, c.CondSomme.Righe[2][1] = 55;
  c.GruppiOr.Flag = Vero, c.GruppiOr.Numero = 1, c.GruppiOr.NumeroNumeri[1] = 2;

  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), s, c).ok);
  EXPECT_EQ(c.CondSomme.Flag, 0);
  EXPECT_EQ(c.CondSomme.Numero, 2);
  EXPECT_EQ(c.CondSomme.Righe[2][1], 55);
  EXPECT_EQ(c.GruppiOr.Flag, 0);
  EXPECT_EQ(c.GruppiOr.NumeroNumeri[1], 2);
}

TEST_F(SystemFile, ReducedSystemOpensWithItsDroppedRecords) {
  conditioned(Ten, 4);
  s.TipoSistema = 2;
  s.ColonneFinali = 0;
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
    s.ArchivioColonne[r].Finale = r % 3 == 0 ? Vero : Falso;
    s.ColonneFinali += r % 3 == 0;
  }
  const auto before = Snapshot::of(s, c, s.NumeroRecordColonne);
  ASSERT_TRUE(saveSystem(file("reduced.kxd"), s, c).ok);
  scramble();

  ASSERT_TRUE(openSystem(file("reduced.kxd"), s, c).ok);
  EXPECT_EQ(s.NumeroRecordColonne, 210);
  EXPECT_EQ(s.ColonneFinali, 70);
  EXPECT_EQ(s.ArchivioColonne[1].Finale, Falso);
  EXPECT_EQ(s.ArchivioColonne[3].Finale, Vero);
  for (int32_t r = 1; r <= 210; ++r)
    ASSERT_EQ(0, std::memcmp(s.ArchivioColonne[r].Numeri + 1, before.records[r].Numeri + 1, 8))
        << "record " << r;
}

TEST_F(SystemFile, OrthogonalOpenKeepsTheConditionTables) {
  orthogonal(Ten, 3, 2);
  const auto bytes = systemFileBytes(s, c);
  conditioned(Ten, 2);
  s.GaranziaOrtogonale = 0;
  everyKind();
  const auto tables = std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&c),
                                           reinterpret_cast<uint8_t*>(&c) + sizeof c);

  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), s, c).ok);
  EXPECT_EQ(s.SistemaOrtogonale, Vero);
  EXPECT_EQ(s.TipoSistema, -1);
  EXPECT_EQ(s.GaranziaOrtogonale, 2);
  EXPECT_EQ(s.DimensioneColonne, 3);
  EXPECT_EQ(0, std::memcmp(&c, tables.data(), sizeof c));
}

TEST_F(SystemFile, EmptySystemAndFullStoreBothOpen) {
  conditioned(Ten, 2);
  s.NumeroRecordColonne = s.ColonneCondizionate = 0;  // conditions that accepted nothing
  auto bytes = systemFileBytes(s, c);
  EXPECT_EQ(bytes.size(), 24u + 20 + 28);
  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), s, c).ok);
  EXPECT_EQ(s.NumeroRecordColonne, 0);

  // Every record of the store, the largest file there is.
  std::vector<int> prognostic;
  for (int n = 1; n <= 34; ++n) prognostic.push_back(n);
  conditioned(prognostic, 6);
  ASSERT_EQ(s.NumeroRecordColonne, CapacitaArchivio - 1);
  s.NumeroRecordColonne = s.ColonneCondizionate = CapacitaArchivio;
  s.ArchivioColonne[CapacitaArchivio] = Colonna{{0, 37, 38, 39, 40, 41, 42}, Falso};
  ASSERT_TRUE(saveSystem(file("full.kxd"), s, c).ok);
  EXPECT_EQ(fs::file_size(file("full.kxd")), 24u + 68 + 28 + 14u * CapacitaArchivio);
  scramble();
  ASSERT_TRUE(openSystem(file("full.kxd"), s, c).ok);
  EXPECT_EQ(s.NumeroRecordColonne, CapacitaArchivio);
  EXPECT_EQ(s.ArchivioColonne[CapacitaArchivio].Numeri[1], 37);
  EXPECT_EQ(s.ArchivioColonne[CapacitaArchivio - 1].Numeri[1], 29);
}

// Every cut of a small file, conditioned with every kind and orthogonal, fails and changes nothing.
TEST_F(SystemFile, EveryTruncationFailsWithoutChange) {
  conditioned({3, 9, 14, 27}, 2);
  everyKind();
  const auto withConditions = systemFileBytes(s, c);
  orthogonal({1, 2, 3, 4, 42}, 3, 0);
  const auto orthogonalFile = systemFileBytes(s, c);
  conditioned({6, 7, 8}, 2);  // the current system a failed Open must keep
  s.ArchivioColonne[10].Numeri[1] = 99;

  for (const auto* full : {&withConditions, &orthogonalFile}) {
    for (size_t cut = 0; cut < full->size(); ++cut) {
      const auto before = Snapshot::of(s, c, 64);
      const FileResult r = openSystemBytes(full->data(), cut, s, c);
      ASSERT_FALSE(r.ok) << "cut at " << cut;
      EXPECT_FALSE(r.error.empty());
      ASSERT_TRUE(Snapshot::of(s, c, 64) == before) << "cut at " << cut;
    }
    EXPECT_TRUE(openSystemBytes(full->data(), full->size(), s, c).ok);
    conditioned({6, 7, 8}, 2);
  }
  EXPECT_EQ(enabled, 2);  // only the two whole files
}

// Files that announce more than their tables hold, or values no system has, fail without change.
TEST_F(SystemFile, CountsAndValuesOutsideTheirTablesFailWithoutChange) {
  // Fixed part with the given N, k, type, P, flag (plus guarantee), prognostic 1..P.
  auto head = [](int32_t n, int k, int type, int p, int orto = 0, int guarantee = 0) {
    Bytes b;
    b.i32(n).i16(k).i16(type).i16(p).i32(n).i32(orto ? 0 : n).i32(0).i16(orto);
    if (orto) b.i16(guarantee);
    for (int i = 1; i <= p; ++i) b.i16(i);
    return b;
  };
  auto noBlocks = [](int from = 0) {
    Bytes b;
    for (int i = from; i < 14; ++i) b.i16(0);
    return b;
  };
  auto pair = [](int a, int b, int finale = -1) { return Bytes().i16(a).i16(b).i16(finale); };
  // `off` blocks with flag 0, then `body`, then the remaining blocks off.
  auto blocks = [](int off, Bytes body, int after) {
    Bytes b;
    for (int i = 0; i < off; ++i) b.i16(0);
    b.add(body);
    for (int i = 0; i < after; ++i) b.i16(0);
    return b;
  };
  auto on = [](Bytes body) { return Bytes().i16(-1).add(body); };
  auto andBlock = [&](Bytes body) { return blocks(12, on(body), 1); };
  auto fixed = [&](Bytes body) { return blocks(7, on(body), 6); };
  Bytes unordered;
  unordered.i32(0).i16(2).i16(0).i16(2).i32(0).i32(0).i32(0).i16(0).i16(9).i16(9);

  struct Case {
    const char* what;
    Bytes file;
    const char* mentions;
  };
  const Case cases[] = {
      {"records beyond the store", head(CapacitaArchivio + 1, 2, 0, 2).add(noBlocks()), "column count"},
      {"negative record count", head(-1, 2, 0, 2).add(noBlocks()), "column count"},
      {"one number per column", head(1, 1, 0, 2).add(noBlocks()).add(Bytes().i16(1).i16(-1)), "per column"},
      {"seven numbers per column", head(0, 7, 0, 2).add(noBlocks()), "per column"},
      {"type 5", head(0, 2, 5, 2).add(noBlocks()), "type"},
      {"type -2", head(0, 2, -2, 2).add(noBlocks()), "type"},
      {"43 prognostic numbers", head(0, 2, 0, 43).add(noBlocks()), "prognostic"},
      {"negative prognostic count", head(0, 2, 0, -1).add(noBlocks()), "prognostic"},
      {"prognostic not ascending", unordered.add(noBlocks()), "prognostic"},
      {"orthogonal flag 1", head(0, 3, -1, 3, 1, 0), "orthogonal"},
      {"guarantee 3", head(0, 3, -1, 3, -1, 3), "guarantee"},
      {"31 sums", head(0, 2, 0, 2).add(Bytes().i16(-1).i16(31)), "Sums count"},
      {"flag 1", head(0, 2, 0, 2).add(Bytes().i16(1)), "Sums flag"},
      {"43 fixed numbers", head(0, 2, 0, 2).add(fixed(Bytes().i16(43))), "Fixed count"},
      {"fixed number 43", head(0, 2, 0, 2).add(fixed(Bytes().i16(1).i16(43))), "Fixed value"},
      {"fixed number -1", head(0, 2, 0, 2).add(fixed(Bytes().i16(1).i16(-1))), "Fixed value"},
      {"7 consecutive pairs", head(0, 2, 0, 2).add(blocks(9, on(Bytes().i16(7)), 4)),
       "Consecutive Pairs count"},
      {"21 groups", head(0, 2, 0, 2).add(andBlock(Bytes().i16(21))), "AND Groups count"},
      {"43 numbers in a group", head(0, 2, 0, 2).add(andBlock(Bytes().i16(1).i16(43).i16(1))),
       "numbers of AND Groups group 1"},
      {"7 presences in a group", head(0, 2, 0, 2).add(andBlock(Bytes().i16(1).i16(1).i16(7))),
       "presences of AND Groups group 1"},
      {"group number 0", head(0, 2, 0, 2).add(andBlock(Bytes().i16(1).i16(1).i16(1).i16(0).i16(2))),
       "number of AND Groups group 1"},
      {"presence 7", head(0, 2, 0, 2).add(andBlock(Bytes().i16(1).i16(1).i16(1).i16(5).i16(7))),
       "presence of AND Groups group 1"},
      {"more records announced than held", head(3, 2, 0, 2).add(noBlocks()).add(pair(1, 2)).add(pair(1, 3)),
       "ends before"},
      {"number 43 in a record", head(1, 2, 0, 2).add(noBlocks()).add(pair(1, 43)), "column 1"},
      {"number 0 in a record", head(2, 2, 0, 2).add(noBlocks()).add(pair(1, 2)).add(pair(0, 2)), "column 2"},
      {"record not ascending", head(1, 2, 0, 2).add(noBlocks()).add(pair(5, 5)), "column 1"},
      {"final flag 1", head(1, 2, 0, 2).add(noBlocks()).add(pair(1, 2, 1)), "final flag"},
  };

  conditioned({4, 8, 15, 16, 23, 42}, 3);
  everyKind();
  for (const Case& k : cases) {
    const auto before = Snapshot::of(s, c, 64);
    const FileResult r = openSystemBytes(k.file.b.data(), k.file.b.size(), s, c);
    EXPECT_FALSE(r.ok) << k.what;
    EXPECT_NE(r.error.find(k.mentions), std::string::npos) << k.what << ": " << r.error;
    EXPECT_TRUE(Snapshot::of(s, c, 64) == before) << k.what;
  }
  EXPECT_EQ(enabled, 0);
}

// Picking a fixed number raises the count at once; the rows follow only at the next Compute, so
// Save can write a row that was never filled. Such a file must open again.
TEST_F(SystemFile, FixedCountAheadOfItsRowsComesBack) {
  conditioned(Ten, 3);
  c.NumeriFissi.Flag = Vero;
  c.NumeriFissi.Numero = 2;
  c.NumeriFissi.Righe[1][0] = 5;
  c.NumeriFissi.Righe[2][0] = 0;
  ASSERT_TRUE(saveSystem(file("fixed.kxd"), s, c).ok);
  const auto bytes = read(file("fixed.kxd"));
  scramble();

  const FileResult r = openSystem(file("fixed.kxd"), s, c);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(c.NumeriFissi.Numero, 2);
  EXPECT_EQ(c.NumeriFissi.Righe[2][0], 0);
  EXPECT_EQ(systemFileBytes(s, c), bytes);
}

// A file written over a longer one without cutting it keeps the old tail: Open reads only what
// the counts announce.
TEST_F(SystemFile, BytesAfterTheLastColumnAreNotRead) {
  orthogonal(Ten, 4, 1);
  std::vector<uint8_t> image = systemFileBytes(s, c);
  conditioned(Ten, 2);
  const auto shorter = systemFileBytes(s, c);
  ASSERT_LT(shorter.size(), image.size());
  std::copy(shorter.begin(), shorter.end(), image.begin());
  scramble();

  const FileResult r = openSystemBytes(image.data(), image.size(), s, c);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(s.NumeroRecordColonne, 45);
  EXPECT_EQ(s.DimensioneColonne, 2);
  EXPECT_EQ(systemFileBytes(s, c), shorter);
}

// The commands as the main window calls them, on the program's own system and conditions.
TEST_F(SystemFile, CommandsWorkOnTheCurrentSystem) {
  Condizioni& global = condizioni();
  const auto kept = std::make_unique<Condizioni>(global);
  global = Condizioni{};
  conditioned(Ten, 3);
  group(global.GruppiOr, {{2, 5}, {1}});
  const auto bytes = systemFileBytes(s, global);
  ASSERT_TRUE(saveSystem(file("current.kxd")).ok);
  scramble();
  global = Condizioni{};

  const FileResult r = openSystem(file("current.kxd"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(systemFileBytes(s, global), bytes);
  global = *kept;
}

TEST_F(SystemFile, OpenOfMissingFileOrFolderFailsWithoutChange) {
  conditioned(Ten, 2);
  ASSERT_EQ(::mkfifo(file("pipe.kxd").c_str(), 0600), 0);
  const auto before = Snapshot::of(s, c, 64);
  for (const std::string& path : {file("none.kxd"), dir.string(), file("pipe.kxd"), std::string()}) {
    const FileResult r = openSystem(path, s, c);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_TRUE(Snapshot::of(s, c, 64) == before);
  EXPECT_EQ(enabled, 0);
}

TEST_F(SystemFile, SavingOverALongerFileLeavesExactlyTheNewBytes) {
  conditioned(Ten, 4);
  ASSERT_TRUE(saveSystem(file("s.kxd"), s, c).ok);
  ::chmod(file("s.kxd").c_str(), 0640);
  conditioned(Ten, 2);
  ASSERT_TRUE(saveSystem(file("s.kxd"), s, c).ok);
  EXPECT_EQ(read(file("s.kxd")), systemFileBytes(s, c));
  EXPECT_EQ(fs::status(file("s.kxd")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"s.kxd"});
}

// The disk fills up halfway through the new file: the old one is still whole.
TEST_F(SystemFile, SaveThatFailsMidwayKeepsTheOldFile) {
  conditioned(Ten, 3);
  ASSERT_TRUE(saveSystem(file("keep.kxd"), s, c).ok);
  const auto old = read(file("keep.kxd"));

  std::vector<int> twenty;
  for (int n = 1; n <= 20; ++n) twenty.push_back(n * 2 - (n > 10));
  conditioned(twenty, 6);  // 38,760 columns, about half a megabyte
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 200 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileResult r = saveSystem(file("keep.kxd"), s, c);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be saved"), std::string::npos) << r.error;
  EXPECT_EQ(read(file("keep.kxd")), old);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"keep.kxd"});
}

TEST_F(SystemFile, SaveToAPlaceThatCannotTakeTheFileFails) {
  conditioned(Ten, 3);
  fs::create_directories(dir / "taken.kxd" / "inside");
  const std::string places[] = {file("taken.kxd"), file("missing/s.kxd"), std::string()};
  for (const std::string& path : places) {
    const FileResult r = saveSystem(path, s, c);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(r.error.empty()) << path;
  }
  EXPECT_TRUE(fs::is_directory(dir / "taken.kxd" / "inside"));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"taken.kxd"});
}

TEST_F(SystemFile, SaveThroughALinkReplacesTheFileItNames) {
  conditioned(Ten, 3);
  ASSERT_TRUE(saveSystem(file("real.kxd"), s, c).ok);
  fs::create_symlink(dir / "real.kxd", dir / "link.kxd");
  conditioned(Ten, 2);
  ASSERT_TRUE(saveSystem(file("link.kxd"), s, c).ok);
  EXPECT_TRUE(fs::is_symlink(dir / "link.kxd"));
  EXPECT_EQ(read(file("real.kxd")), systemFileBytes(s, c));
}

TEST_F(SystemFile, NoSystemYetIsNotSaved) {
  const FileResult r = saveSystem(file("none.kxd"), s, c);  // k is still 0
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(fs::exists(file("none.kxd")));
}

// Saved files of random systems open to the same bytes.
TEST_F(SystemFile, RandomSystemsRoundTrip) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<int> numbers;
    for (int n = 1; n <= 42; ++n)
      if (rng() % 3 == 0) numbers.push_back(n);
    const int k = 2 + static_cast<int>(rng() % 5);
    if (static_cast<int>(numbers.size()) < k + 1 || numbers.size() > 14) continue;
    if (rng() % 2) orthogonal(numbers, k, static_cast<int>(rng() % 3));
    else conditioned(numbers, k), everyKind();
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      s.ArchivioColonne[r].Finale = rng() % 2 ? Vero : Falso;
    const auto bytes = systemFileBytes(s, c);
    scramble();
    const FileResult r = openSystemBytes(bytes.data(), bytes.size(), s, c);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(systemFileBytes(s, c), bytes) << "trial " << trial;
  }
}

}  // namespace
