/*
 * Checks how a system is written to a file and read back. The tests build a system in the
 * fixture's state, encode it with systemFileBytes or saveSystem, usually scramble the state, and
 * open the bytes again. The expected layout comes from the separate encoder Bytes, which also
 * forges files that Open must refuse. A Snapshot before and after shows that a refused file
 * changed nothing, and the observer's enabled count shows how many opens took effect. The later
 * tests look at the save on disk: the temporary file, its lock, links, a full disk and killed
 * processes.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "build_support.h"
#include "systems/file_sistema.h"
#include "systems/ortogonale.h"
#include "systems/sviluppo.h"

namespace fs = std::filesystem;
using namespace kp::systems;
using kp::CapacitaArchivio;
using kp::MemoryProgress;
using kp::RecordingMessages;

namespace {

// An encoder of our own, written from the layout, to check the writer and to forge bad files.
struct Bytes {
  std::vector<uint8_t> b;
  // Little-endian two's complement: -1 becomes ff ff, 258 becomes 02 01. Returning the object
  // itself lets fields be chained in file order.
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
  // Writes records from 1 on and returns their count, which the caller must put in
  // NumeroRecordColonne. Only positions 1..k and Finale are written; slot 0 and positions above k
  // keep what they held. The list must have at least k numbers, and the store must have room for
  // all subsets.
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

// Ascending, as Open demands of a prognostic. Ten numbers make 45 pairs, 120 threes, 210 fours and
// 252 fives, the record counts used below.
const std::vector<int> Ten = {2, 5, 7, 11, 13, 17, 19, 23, 29, 31};

// What a failed Open must leave exactly as it was.
struct Snapshot {
  // Type, guarantee, prognostic count and set size, in that order.
  int16_t fields[4];
  int32_t counts[4];
  int16_t pronostico[43];
  std::vector<Colonna> records;
  // The system's condition tables as raw bytes, so that rows beyond a count are compared too.
  std::vector<uint8_t> tables;

  // Takes slot 0 and records 1..upTo whatever NumeroRecordColonne says, so writes beyond the
  // current system's last record are noticed as well. The store must reach that far.
  static Snapshot of(const SistemaCorrente& s, const ConditionTables& c, int32_t upTo) {
    Snapshot x{{fileValue(s.TipoSistema), s.GaranziaOrtogonale, s.NumeroPronostici,
                s.DimensioneColonne},
               {s.ColonneTotali, s.ColonneCondizionate, s.ColonneFinali, s.NumeroRecordColonne},
               {},
               std::vector<Colonna>(&s.ArchivioColonne[0], &s.ArchivioColonne[0] + upTo + 1),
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
  std::unique_ptr<SystemState> state = std::make_unique<SystemState>();
  // These references point into the object state owns, so state has to be declared before them and
  // must not be replaced during a test. Tests that need a second system make a SystemState of
  // their own.
  SistemaCorrente& s = state->current();
  // The current system's own tables: what Save writes and Open replaces.
  ConditionTables& c = state->current().conditions;
  kp::systems::testing::CountingObserver observer;
  // Another name for the observer's own counter, not a copy.
  int& enabled = observer.enabled;
  fs::path dir;

  void SetUp() override {
    state->setObserver(&observer);
    std::random_device rd;
    // The random suffix keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("kp_system_file_" + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The error_code overloads do not throw, so a failed clean-up cannot hide the result of the
    // test.
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // A complete conditioned system over `numbers` in sets of k.
  void conditioned(const std::vector<int>& numbers, int k) {
    // Acts as if the conditions had accepted all columns: total, conditioned and record counts are
    // equal, and no reduction has run. The condition tables and the guarantee are not touched, so
    // they carry over from earlier calls.
    s.TipoSistema = SystemKind::Complete;
    s.NumeroPronostici = static_cast<int16_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) s.Pronostico[i + 1] = static_cast<int16_t>(numbers[i]);
    s.DimensioneColonne = static_cast<int16_t>(k);
    s.NumeroRecordColonne = storeAllColumns(s, numbers, k);
    s.ColonneTotali = s.ColonneCondizionate = s.NumeroRecordColonne;
    s.ColonneFinali = 0;
  }
  void orthogonal(const std::vector<int>& numbers, int k, int guarantee) {
    // Starts from a conditioned system and changes what differs. The flags are a pattern, not a
    // real cover: records 1, 5, 9 and so on stay final, 53 of 210. Dropped records remain in the
    // store and are written too.
    conditioned(numbers, k);
    s.TipoSistema = SystemKind::Orthogonal;
    s.GaranziaOrtogonale = static_cast<int16_t>(guarantee);
    s.ColonneCondizionate = 0;
    s.ColonneFinali = 0;
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      if (r % 4 != 1) s.ArchivioColonne[r].Finale = Falso;
      else ++s.ColonneFinali;
  }
  // Every one of the fourteen kinds active with a few rows.
  void everyKind() {
    // The simple tables are set afresh, but the three groups are appended. Calling this again
    // without scramble in between would make the AND count 4, then 6, and Open refuses more than
    // 20 groups.
    c.CondSomme = {};
    c.CondSomme.active = Vero;
    c.CondSomme.count = 2;
    c.CondSomme.rows[1][0] = 40, c.CondSomme.rows[1][1] = 80;
    c.CondSomme.rows[2][0] = 100, c.CondSomme.rows[2][1] = 90;  // from above to is kept
    c.CondPariDispari.active = Vero, c.CondPariDispari.count = 1;
    c.CondPariDispari.rows[1][0] = 2, c.CondPariDispari.rows[1][1] = 1;
    // Rows count from 1, so count is raised before the row is written.
    auto one = [](auto& t, std::initializer_list<int> values) {
      t.active = Vero;
      t.count = 0;
      for (int v : values) t.rows[++t.count][0] = static_cast<int16_t>(v);
    };
    one(c.CondInterruzioni, {0, 2});
    one(c.CondDistanza, {1, 19, 41});
    one(c.NumeriFissi, {5, 42});
    one(c.CondNumCons, {1});
    one(c.CondConsecutivi, {0, 1, 2, 3, 4, 5});
    one(c.CondParalleli, {0});
    one(c.CondSimmetrie, {0, 1});
    c.CondFormula6.active = Vero, c.CondFormula6.count = 1;
    // Rows with -1 beside 0 and positive values show that the sign survives the file.
    int16_t f6[7] = {2, -1, -1, 1, -1, -1, 0};
    std::memcpy(c.CondFormula6.rows[1], f6, sizeof f6);
    c.CondFormula7.active = Vero, c.CondFormula7.count = 2;
    for (int v = 0; v < 6; ++v) c.CondFormula7.rows[1][v] = -1, c.CondFormula7.rows[2][v] = v % 2;
    c.CondFormula14.active = Vero, c.CondFormula14.count = 1;
    c.CondFormula14.rows[1][0] = 1, c.CondFormula14.rows[1][1] = -1, c.CondFormula14.rows[1][2] = 2;
    group(c.GruppiAnd, {{1, 5, 9}, {0, 2}});
    // A group with no numbers at all: its sizes are 0 and 1, and the file must keep it as a group.
    group(c.GruppiAnd, {{}, {0}});
    group(c.GruppiOr, {{10, 20, 30, 40}, {1, 2, 3}});
  }
  // Appends one group and switches the table on. Groups, numbers and presences all count from 1;
  // slot 0 is not used.
  static void group(GroupTable& t, std::pair<std::vector<int>, std::vector<int>> g) {
    t.active = Vero;
    const int n = ++t.count;
    t.numberCount[n] = static_cast<int16_t>(g.first.size());
    for (size_t i = 0; i < g.first.size(); ++i) t.numbers[n][i + 1] = static_cast<int16_t>(g.first[i]);
    t.presenceCount[n] = static_cast<int16_t>(g.second.size());
    for (size_t i = 0; i < g.second.size(); ++i) t.presences[n][i + 1] = static_cast<int16_t>(g.second[i]);
  }

  std::string file(const std::string& name) const { return (dir / name).string(); }
  // A file that cannot be opened gives an empty vector, not an error.
  static std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Sorted because a directory is listed in no fixed order. Names starting with a dot are
  // included, so a leftover temporary file shows.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Replaces the current system by something else, so that an Open has to restore everything.
  void scramble() {
    // Leaves the guarantee and the prognostic numbers alone, which lets tests see whether Open
    // writes them. Finale 7 is a value the writer does not produce, and positions 1..6 are filled
    // so that anything Open leaves above k can be recognised.
    s.NumeroRecordColonne = 3;
    s.DimensioneColonne = 6;
    s.TipoSistema = SystemKind::Orthogonal;
    s.NumeroPronostici = 7;
    s.ColonneTotali = s.ColonneCondizionate = s.ColonneFinali = 99;
    for (int32_t r = 1; r <= 200; ++r) s.ArchivioColonne[r] = Colonna{{0, 1, 2, 3, 4, 5, 6}, 7};
    c = ConditionTables{};
  }
};

TEST_F(SystemFile, SetsOfThreeFromTenNumbersMake1032BytesInTheirLayout) {
  conditioned(Ten, 3);
  ASSERT_EQ(s.NumeroRecordColonne, 120);

  Bytes e;
  // Records, k, type, prognostic count, then the total, conditioned and final counts, and the
  // orthogonal flag: 24 bytes. With 20 of prognostic, 28 for fourteen kinds switched off and 120
  // records of 8 bytes that makes 1032.
  e.i32(120).i16(3).i16(0).i16(10).i32(120).i32(120).i32(0).i16(0);
  for (int n : Ten) e.i16(n);
  for (int block = 0; block < 14; ++block) e.i16(0);
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b)
      for (int d = b + 1; d < 10; ++d) e.i16(Ten[a]).i16(Ten[b]).i16(Ten[d]).i16(-1);
  ASSERT_EQ(e.b.size(), 1032u);

  EXPECT_EQ(systemFileBytes(*state), e.b);
  ASSERT_TRUE(saveSystem(file("ten.kxd"), *state).ok);
  EXPECT_EQ(read(file("ten.kxd")), e.b);
  // No temporary file is left beside the target.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"ten.kxd"});
}

TEST_F(SystemFile, OrthogonalFileHasTheGuaranteeAndNoConditionBlocks) {
  orthogonal(Ten, 4, 1);
  everyKind();  // in memory, but an orthogonal file carries none of it
  const auto bytes = systemFileBytes(*state);

  // The fixed part is 26 bytes instead of 24 because the guarantee follows the flag. The records
  // come straight after the prognostic, five values of two bytes each.
  ASSERT_EQ(bytes.size(), 26u + 2 * 10 + 210u * 5 * 2);
  Bytes head;
  head.i32(210).i16(4).i16(-1).i16(10).i32(210).i32(0).i32(s.ColonneFinali).i16(-1).i16(1);
  EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));
  EXPECT_EQ(bytes[26], 2);   // the prognostic starts at byte 26
  EXPECT_EQ(bytes[27], 0);
  EXPECT_EQ(bytes[44], 31);  // its tenth number
  Bytes first;
  // The first record is final by the fixture's pattern, hence the -1.
  first.i16(2).i16(5).i16(7).i16(11).i16(-1);
  EXPECT_TRUE(std::equal(first.b.begin(), first.b.end(), bytes.begin() + 46));
}

TEST_F(SystemFile, ConditionBlocksInFileOrderWithTheGroupLayout) {
  conditioned(Ten, 2);
  c.CondSomme.active = Vero, c.CondSomme.count = 2;
  c.CondSomme.rows[1][0] = 10, c.CondSomme.rows[1][1] = 20;
  c.CondSomme.rows[2][0] = 30, c.CondSomme.rows[2][1] = 40;
  c.CondSomme.rows[3][0] = 77;  // beyond the count: not written
  c.NumeriFissi.active = Vero, c.NumeriFissi.count = 1, c.NumeriFissi.rows[1][0] = 7;
  c.CondDistanza.active = Falso, c.CondDistanza.count = 3;  // flag 0: two bytes whatever it holds
  group(c.GruppiAnd, {{1, 5, 9}, {0, 2}});
  group(c.GruppiAnd, {{10, 20}, {1}});

  Bytes blocks;
  blocks.i16(-1).i16(2).i16(10).i16(20).i16(30).i16(40);  // 1 Sums
  blocks.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);       // 2..7
  blocks.i16(-1).i16(1).i16(7);                            // 8 Fixed
  blocks.i16(0).i16(0).i16(0).i16(0);                      // 9..12
  // The sizes of all groups come first, as pairs of number count and presence count: 3 2 for the
  // first group, 2 1 for the second. Then each group gives its numbers followed by its presences.
  blocks.i16(-1).i16(2).i16(3).i16(2).i16(2).i16(1);       // 13 AND: count, sizes, presences
  blocks.i16(1).i16(5).i16(9).i16(0).i16(2).i16(10).i16(20).i16(1);
  blocks.i16(0);                                           // 14 OR

  const auto bytes = systemFileBytes(*state);
  // Each of the 45 records holds two numbers and its Finale, 6 bytes.
  const size_t start = 24 + 20, records = 45 * 3 * 2;
  ASSERT_EQ(bytes.size(), start + blocks.b.size() + records);
  EXPECT_TRUE(std::equal(blocks.b.begin(), blocks.b.end(), bytes.begin() + start));
}

TEST_F(SystemFile, ConditionedSystemWithEveryKindComesBackWhole) {
  conditioned(Ten, 5);
  everyKind();
  // Taken before scramble empties the tables in place.
  const auto savedTables = std::make_unique<ConditionTables>(c);
  const auto saved = systemFileBytes(*state);
  ASSERT_TRUE(saveSystem(file("all.kxd"), *state).ok);

  scramble();
  // What Open leaves as it was: whatever the builder is editing (its tables, pickers, active
  // vector and relation), positions above P and k, records above N and the guarantee.
  Condizioni& editing = state->conditions();
  // The editing tables are separate from those of the system. They are filled with values unlike
  // the file's, so that an Open writing to the wrong set is caught by the byte comparison at the
  // end.
  editing.CondSomme.active = Vero, editing.CondSomme.count = 1;
  editing.NumeriScelti[3] = editing.SceltaFissi[5] = editing.SceltaAnd[9] = 1;
  editing.SceltaPresenzeOr[2] = 1;
  editing.NumeroSceltaAnd = 4;
  editing.CondizioniAttive[4] = 1;
  editing.NumeroCondizioniAttive = 6;
  editing.RelazioneCondizioni = RelXor;
  s.GaranziaOrtogonale = 2;
  // The saved prognostic has ten numbers, so position 11 lies just beyond what the file holds.
  s.Pronostico[11] = 40;
  const auto keptEditing = std::make_unique<Condizioni>(editing);

  const FileResult r = openSystem(file("all.kxd"), *state);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  // Encoding the opened system again compares all that the file carries in one step. The checks
  // after it are about what the file does not carry.
  EXPECT_EQ(systemFileBytes(*state), saved);
  EXPECT_EQ(s.TipoSistema, SystemKind::Complete);
  EXPECT_EQ(s.NumeroRecordColonne, 252);
  EXPECT_EQ(s.DimensioneColonne, 5);
  EXPECT_EQ(s.GaranziaOrtogonale, 2);
  EXPECT_EQ(s.Pronostico[11], 40);
  // The 6 was put there by scramble; the file has sets of five.
  EXPECT_EQ(s.ArchivioColonne[1].Numeri[6], 6);    // beyond k: left
  EXPECT_EQ(s.ArchivioColonne[1].Numeri[0], 0);    // the unused slot: left
  EXPECT_EQ(s.ArchivioColonne[252].Numeri[5], 31);
  EXPECT_EQ(s.ArchivioColonne[253].Numeri[1], 0);  // beyond N: untouched (it was zero)

  EXPECT_EQ(c.GruppiOr.numbers[1][4], 40);
  EXPECT_EQ(c.GruppiAnd.numberCount[2], 0);
  EXPECT_EQ(c.CondSomme.rows[2][0], 100);
  EXPECT_EQ(c.CondFormula6.rows[1][6], 0);
  EXPECT_EQ(0, std::memcmp(&editing, keptEditing.get(), sizeof editing));
  EXPECT_EQ(c.CondConsecutivi.rows[6][0], savedTables->CondConsecutivi.rows[6][0]);
}

TEST_F(SystemFile, KindOffInTheFileOnlyClearsItsFlag) {
  conditioned(Ten, 2);
  // Encoded before the tables are filled, so the file says off while memory says on.
  const auto bytes = systemFileBytes(*state);  // every flag 0
  c.CondSomme.active = Vero, c.CondSomme.count = 2, c.CondSomme.rows[2][1] = 55;
  c.GruppiOr.active = Vero, c.GruppiOr.count = 1, c.GruppiOr.numberCount[1] = 2;

  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), *state).ok);
  EXPECT_EQ(c.CondSomme.active, 0);
  // For a kind that is off the file has nothing but the flag, so Open has no count or rows to put
  // in place and leaves the old ones.
  EXPECT_EQ(c.CondSomme.count, 2);
  EXPECT_EQ(c.CondSomme.rows[2][1], 55);
  EXPECT_EQ(c.GruppiOr.active, 0);
  EXPECT_EQ(c.GruppiOr.numberCount[1], 2);
}

TEST_F(SystemFile, ReducedSystemOpensWithItsDroppedRecords) {
  conditioned(Ten, 4);
  s.TipoSistema = SystemKind::ReducedN2;
  s.ColonneFinali = 0;
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
    s.ArchivioColonne[r].Finale = r % 3 == 0 ? Vero : Falso;
    // Adds 1 for every third record, 70 of 210, to agree with the flags.
    s.ColonneFinali += r % 3 == 0;
  }
  const auto before = Snapshot::of(s, c, s.NumeroRecordColonne);
  ASSERT_TRUE(saveSystem(file("reduced.kxd"), *state).ok);
  scramble();

  ASSERT_TRUE(openSystem(file("reduced.kxd"), *state).ok);
  EXPECT_EQ(s.NumeroRecordColonne, 210);
  EXPECT_EQ(s.ColonneFinali, 70);
  EXPECT_EQ(s.ArchivioColonne[1].Finale, Falso);
  EXPECT_EQ(s.ArchivioColonne[3].Finale, Vero);
  // Eight bytes are the four numbers of a column. A whole record could not be compared, since
  // positions 5 and 6 now hold what scramble left there.
  for (int32_t r = 1; r <= 210; ++r)
    ASSERT_EQ(0, std::memcmp(s.ArchivioColonne[r].Numeri + 1, before.records[r].Numeri + 1, 8))
        << "record " << r;
}

TEST_F(SystemFile, OrthogonalOpenKeepsTheConditionTables) {
  // Open takes guarantee 2 with sets of three, a pair the builder refuses, so it does not apply
  // the builder's compatibility rule.
  orthogonal(Ten, 3, 2);
  const auto bytes = systemFileBytes(*state);
  // Makes the current system a conditioned one with full tables before the orthogonal file is
  // opened over it.
  conditioned(Ten, 2);
  s.GaranziaOrtogonale = 0;
  everyKind();
  const auto tables = std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&c),
                                           reinterpret_cast<uint8_t*>(&c) + sizeof c);

  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), *state).ok);
  EXPECT_EQ(s.TipoSistema, SystemKind::Orthogonal);
  EXPECT_EQ(s.GaranziaOrtogonale, 2);
  EXPECT_EQ(s.DimensioneColonne, 3);
  EXPECT_EQ(0, std::memcmp(&c, tables.data(), sizeof c));
}

TEST_F(SystemFile, EmptySystemAndFullStoreBothOpen) {
  conditioned(Ten, 2);
  // The total stays at 45: only the accepted columns are gone. The file is then the fixed part,
  // the prognostic and the fourteen flags, 72 bytes.
  s.NumeroRecordColonne = s.ColonneCondizionate = 0;  // conditions that accepted nothing
  auto bytes = systemFileBytes(*state);
  EXPECT_EQ(bytes.size(), 24u + 20 + 28);
  ASSERT_TRUE(openSystemBytes(bytes.data(), bytes.size(), *state).ok);
  EXPECT_EQ(s.NumeroRecordColonne, 0);

  // Every record of the store, the largest file there is.
  std::vector<int> prognostic;
  for (int n = 1; n <= 34; ++n) prognostic.push_back(n);
  conditioned(prognostic, 6);
  // The 34 numbers leave exactly one record free, which is filled by hand below.
  ASSERT_EQ(s.NumeroRecordColonne, CapacitaArchivio - 1);
  s.NumeroRecordColonne = s.ColonneCondizionate = CapacitaArchivio;
  // Its numbers lie outside the prognostic 1..34. Open accepts that, as it holds record numbers to
  // the range 1..42 and ascending order.
  s.ArchivioColonne[CapacitaArchivio] = Colonna{{0, 37, 38, 39, 40, 41, 42}, Falso};
  ASSERT_TRUE(saveSystem(file("full.kxd"), *state).ok);
  // Seven values of two bytes per record, for six numbers and Finale.
  EXPECT_EQ(fs::file_size(file("full.kxd")), 24u + 68 + 28 + 14u * CapacitaArchivio);
  scramble();
  ASSERT_TRUE(openSystem(file("full.kxd"), *state).ok);
  EXPECT_EQ(s.NumeroRecordColonne, CapacitaArchivio);
  EXPECT_EQ(s.ArchivioColonne[CapacitaArchivio].Numeri[1], 37);
  // The last six in lexicographic order is 29 to 34, and it must still be in the place before the
  // added one.
  EXPECT_EQ(s.ArchivioColonne[CapacitaArchivio - 1].Numeri[1], 29);
}

// Every cut of a small file, conditioned with every kind and orthogonal, fails and changes nothing.
TEST_F(SystemFile, EveryTruncationFailsWithoutChange) {
  conditioned({3, 9, 14, 27}, 2);
  everyKind();
  const auto withConditions = systemFileBytes(*state);
  orthogonal({1, 2, 3, 4, 42}, 3, 0);
  const auto orthogonalFile = systemFileBytes(*state);
  conditioned({6, 7, 8}, 2);  // the current system a failed Open must keep
  // Lies beyond the three records of the current system but inside the snapshot, so a read that
  // starts storing before the file is known to be whole would show here.
  s.ArchivioColonne[10].Numeri[1] = 99;

  for (const auto* full : {&withConditions, &orthogonalFile}) {
    // Starts at 0, the empty file, and stops one byte short of the whole. The snapshot is taken
    // anew for each cut, so the first cut that changes something is the one reported.
    for (size_t cut = 0; cut < full->size(); ++cut) {
      const auto before = Snapshot::of(s, c, 64);
      const FileResult r = openSystemBytes(full->data(), cut, *state);
      ASSERT_FALSE(r.ok) << "cut at " << cut;
      EXPECT_FALSE(r.error.empty());
      ASSERT_TRUE(Snapshot::of(s, c, 64) == before) << "cut at " << cut;
    }
    // Proves that the cuts failed for being cut. It also replaces the current system, so a
    // conditioned one is set up again for the second file.
    EXPECT_TRUE(openSystemBytes(full->data(), full->size(), *state).ok);
    conditioned({6, 7, 8}, 2);
  }
  EXPECT_EQ(enabled, 2);  // only the two whole files
}

// Files that announce more than their tables hold, or values no system has, fail without change.
TEST_F(SystemFile, CountsAndValuesOutsideTheirTablesFailWithoutChange) {
  // Fixed part with the given N, k, type, P, flag (plus guarantee), prognostic 1..P.
  auto head = [](int32_t n, int k, int type, int p, int orto = 0, int guarantee = 0) {
    // The counts agree with n and the prognostic is valid for p up to 42, so a case has only the
    // fault it adds. With p = -1 no numbers are written.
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
  // These helpers return by value on purpose: the chained calls yield a reference to a temporary,
  // which has to be copied before it dies.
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
  // The prognostic is 9 9: equal neighbours are refused as well, because the order must be strict.
  Bytes unordered;
  unordered.i32(0).i16(2).i16(0).i16(2).i32(0).i32(0).i32(0).i16(0).i16(9).i16(9);

  struct Case {
    const char* what;
    Bytes file;
    // Text the error must contain, so that a file refused for some other reason does not pass.
    const char* mentions;
  };
  // Some files end soon after the wrong value. The one with 31 sums stops right behind the count,
  // and the error must still name the count, so counts have to be checked before their rows are
  // read.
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
      {"guarantee 3", head(0, 3, -1, 3, -1, 3), "guarantee"},
      {"31 sums", head(0, 2, 0, 2).add(Bytes().i16(-1).i16(31)), "Sums count"},
      {"a conditioned system of type -1", head(0, 2, -1, 2).add(noBlocks()), "type"},
      {"an orthogonal system of type 5", head(0, 3, 5, 3, -1, 0), "type"},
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
  };

  conditioned({4, 8, 15, 16, 23, 42}, 3);
  // With full tables in memory, a block copied over before the file is refused changes the
  // snapshot.
  everyKind();
  for (const Case& k : cases) {
    const auto before = Snapshot::of(s, c, 64);
    const FileResult r = openSystemBytes(k.file.b.data(), k.file.b.size(), *state);
    EXPECT_FALSE(r.ok) << k.what;
    EXPECT_NE(r.error.find(k.mentions), std::string::npos) << k.what << ": " << r.error;
    EXPECT_TRUE(Snapshot::of(s, c, 64) == before) << k.what;
  }
  EXPECT_EQ(enabled, 0);
}

// Picking a fixed number raises the count at once; the rows follow only at the next Compute, so
// Save can write a row that was never filled. Such a file must open again.
TEST_F(SystemFile, FixedCountAheadOfItsRowsComesBack) {
  // A fixed row may therefore be 0 when read, while 43 and -1 are refused above; a group number of
  // 0 is refused too. Tightening the range to 1..42 for fixed numbers would lock out such files.
  conditioned(Ten, 3);
  c.NumeriFissi.active = Vero;
  c.NumeriFissi.count = 2;
  c.NumeriFissi.rows[1][0] = 5;
  c.NumeriFissi.rows[2][0] = 0;
  ASSERT_TRUE(saveSystem(file("fixed.kxd"), *state).ok);
  const auto bytes = read(file("fixed.kxd"));
  scramble();

  const FileResult r = openSystem(file("fixed.kxd"), *state);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(c.NumeriFissi.count, 2);
  EXPECT_EQ(c.NumeriFissi.rows[2][0], 0);
  EXPECT_EQ(systemFileBytes(*state), bytes);
}

// A file written over a longer one without cutting it keeps the old tail: Open reads only what
// the counts announce.
TEST_F(SystemFile, BytesAfterTheLastColumnAreNotRead) {
  orthogonal(Ten, 4, 1);
  std::vector<uint8_t> image = systemFileBytes(*state);
  conditioned(Ten, 2);
  const auto shorter = systemFileBytes(*state);
  ASSERT_LT(shorter.size(), image.size());
  // The conditioned file has 342 bytes and the orthogonal one 2146, so 1804 bytes of old records
  // remain behind the new content.
  std::copy(shorter.begin(), shorter.end(), image.begin());
  scramble();

  const FileResult r = openSystemBytes(image.data(), image.size(), *state);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(s.NumeroRecordColonne, 45);
  EXPECT_EQ(s.DimensioneColonne, 2);
  EXPECT_EQ(systemFileBytes(*state), shorter);
}

TEST_F(SystemFile, OpenOfMissingFileOrFolderFailsWithoutChange) {
  conditioned(Ten, 2);
  // A plain blocking open for reading would wait on a pipe until somebody writes to it, so Open
  // has to refuse it without waiting, or this test hangs.
  ASSERT_EQ(::mkfifo(file("pipe.kxd").c_str(), 0600), 0);
  const auto before = Snapshot::of(s, c, 64);
  for (const std::string& path : {file("none.kxd"), dir.string(), file("pipe.kxd"), std::string()}) {
    const FileResult r = openSystem(path, *state);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_TRUE(Snapshot::of(s, c, 64) == before);
  EXPECT_EQ(enabled, 0);
}

TEST_F(SystemFile, SavingOverALongerFileLeavesExactlyTheNewBytes) {
  // The first file has 2172 bytes and the second 342, so writing in place without cutting would
  // leave a tail. The mode set in between is one the new file must take over from the old one.
  conditioned(Ten, 4);
  ASSERT_TRUE(saveSystem(file("s.kxd"), *state).ok);
  ::chmod(file("s.kxd").c_str(), 0640);
  conditioned(Ten, 2);
  ASSERT_TRUE(saveSystem(file("s.kxd"), *state).ok);
  EXPECT_EQ(read(file("s.kxd")), systemFileBytes(*state));
  EXPECT_EQ(fs::status(file("s.kxd")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"s.kxd"});
}

// The disk fills up halfway through the new file: the old one is still whole.
TEST_F(SystemFile, SaveThatFailsMidwayKeepsTheOldFile) {
  conditioned(Ten, 3);
  ASSERT_TRUE(saveSystem(file("keep.kxd"), *state).ok);
  const auto old = read(file("keep.kxd"));

  std::vector<int> twenty;
  // Gives 2, 4 to 20, then 21, 23 to 39: still ascending, without repeats.
  for (int n = 1; n <= 20; ++n) twenty.push_back(n * 2 - (n > 10));
  conditioned(twenty, 6);  // 38,760 columns, about half a megabyte
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the size limit. Ignored, the write
  // fails with an error instead, which is what the save has to handle.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The file needs
  // 542,732 bytes and may have 204,800, so the failure comes partway through the records.
  small.rlim_cur = 200 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileResult r = saveSystem(file("keep.kxd"), *state);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  // Limit and handler hold for the whole process, so they are restored before the first check that
  // could end the test.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be saved"), std::string::npos) << r.error;
  EXPECT_EQ(read(file("keep.kxd")), old);
  // The partly written temporary file has been removed.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"keep.kxd"});
}

TEST_F(SystemFile, SaveToAPlaceThatCannotTakeTheFileFails) {
  conditioned(Ten, 3);
  // A folder at the target's name, with something inside to show that it is not cleared away.
  fs::create_directories(dir / "taken.kxd" / "inside");
  const std::string places[] = {file("taken.kxd"), file("missing/s.kxd"), std::string()};
  for (const std::string& path : places) {
    const FileResult r = saveSystem(path, *state);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(r.error.empty()) << path;
  }
  EXPECT_TRUE(fs::is_directory(dir / "taken.kxd" / "inside"));
  // The failed attempt at the folder's name leaves no temporary file behind.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"taken.kxd"});
}

// Links planted at the save's temporary name and at the target are replaced, never written
// through: the file they name, outside the folder, stays as it was.
TEST_F(SystemFile, LinksPlantedBesideTheTargetChangeNothingElsewhere) {
  conditioned(Ten, 3);
  // A folder beside the test folder, not in it, so TearDown does not reach it and the test removes
  // it itself.
  const fs::path elsewhere = dir.string() + "-elsewhere";
  fs::create_directories(elsewhere);
  const std::vector<uint8_t> precious(300, 0x5C);
  write((elsewhere / "precious").string(), precious);
  fs::create_symlink(elsewhere / "precious", dir / "link.kxd");
  // The temporary name is the target's name with a dot in front and .tmp behind. Opening it while
  // following the link would cut and overwrite the outside file.
  fs::create_symlink(elsewhere / "precious", dir / ".link.kxd.tmp");
  const FileResult r = saveSystem(file("link.kxd"), *state);
  ASSERT_TRUE(r.ok) << r.error;
  // Replacing the target puts an ordinary file where the link was.
  EXPECT_FALSE(fs::is_symlink(dir / "link.kxd"));
  EXPECT_EQ(read(file("link.kxd")), systemFileBytes(*state));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"link.kxd"});
  EXPECT_EQ(read((elsewhere / "precious").string()), precious);
  fs::remove_all(elsewhere);
}

TEST_F(SystemFile, NoSystemYetIsNotSaved) {
  const FileResult r = saveSystem(file("none.kxd"), *state);  // k is still 0
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(fs::exists(file("none.kxd")));
}

// Saved files of random systems open to the same bytes.
TEST_F(SystemFile, RandomSystemsRoundTrip) {
  // A fixed seed, so a failing trial can be repeated.
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<int> numbers;
    for (int n = 1; n <= 42; ++n)
      if (rng() % 3 == 0) numbers.push_back(n);
    const int k = 2 + static_cast<int>(rng() % 5);
    // Each number is picked with chance one in three, about 14 on average, so many trials are
    // skipped. The upper bound keeps a system to at most 3,003 records; the lower one leaves more
    // than a single column.
    if (static_cast<int>(numbers.size()) < k + 1 || numbers.size() > 14) continue;
    if (rng() % 2) orthogonal(numbers, k, static_cast<int>(rng() % 3));
    else conditioned(numbers, k), everyKind();
    // The flags are drawn again without adjusting ColonneFinali. Open accepts a final count that
    // disagrees with the flags and brings both back as they were.
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      s.ArchivioColonne[r].Finale = rng() % 2 ? Vero : Falso;
    const auto bytes = systemFileBytes(*state);
    // Also empties the condition tables, so the groups of one trial do not pile up on the next.
    scramble();
    const FileResult r = openSystemBytes(bytes.data(), bytes.size(), *state);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(systemFileBytes(*state), bytes) << "trial " << trial;
  }
}

// A flag the layout reads as set when non-zero opens as set whatever its value, and is written
// back as -1: the orthogonal flag (which also makes the kind orthogonal whatever the type field
// says), a kind's flag and a record's Finale.
TEST_F(SystemFile, NonZeroFlagsOpenAsSetAndWriteBackAsMinusOne) {
  struct Case {
    const char* what;
    // The bytes given to Open, and below them the bytes the opened system must be written back as.
    Bytes file;
    Bytes normalised;
  };
  auto pairs = [](std::initializer_list<std::array<int, 3>> records) {
    Bytes b;
    for (const auto& r : records) b.i16(r[0]).i16(r[1]).i16(r[2]);
    return b;
  };
  auto conditionedHead = [] {
    return Bytes().i32(3).i16(2).i16(0).i16(3).i32(3).i32(3).i32(0).i16(0).i16(4).i16(9).i16(20);
  };
  // Sums (block 1) with flag f and one row 10..30, Breaks (block 3) with flag g and value 1.
  auto blocks = [](int f, int g) {
    // The second kind stays off between the two, so a flag read from the wrong place would switch
    // it on or shift what follows.
    Bytes b;
    b.i16(f).i16(1).i16(10).i16(30);
    b.i16(0);
    b.i16(g).i16(1).i16(1);
    for (int i = 3; i < 14; ++i) b.i16(0);
    return b;
  };
  auto orthogonalHead = [](int type, int flag) {
    return Bytes().i32(3).i16(2).i16(type).i16(3).i32(3).i32(0).i32(2).i16(flag).i16(0)
        .i16(4).i16(9).i16(20);
  };
  // In the last case the type field says 2 and the orthogonal flag decides, so -1 is written back.
  // The type must still be a known one: type 5 with the flag set is refused in the test of values
  // out of range.
  const Case cases[] = {
      {"kind flags 5 and -7, final flags 1 and -2",
       conditionedHead().add(blocks(5, -7)).add(pairs({{4, 9, 1}, {4, 20, -2}, {9, 20, 0}})),
       conditionedHead().add(blocks(-1, -1)).add(pairs({{4, 9, -1}, {4, 20, -1}, {9, 20, 0}}))},
      {"orthogonal flag 1 with type -1",
       orthogonalHead(-1, 1).add(pairs({{4, 9, -1}, {4, 20, 0}, {9, 20, 3}})),
       orthogonalHead(-1, -1).add(pairs({{4, 9, -1}, {4, 20, 0}, {9, 20, -1}}))},
      {"orthogonal flag -1 with type 2",
       orthogonalHead(2, -1).add(pairs({{4, 9, -1}, {4, 20, -1}, {9, 20, 0}})),
       orthogonalHead(-1, -1).add(pairs({{4, 9, -1}, {4, 20, -1}, {9, 20, 0}}))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scramble();
    const FileResult r = openSystemBytes(k.file.b.data(), k.file.b.size(), *state);
    ASSERT_TRUE(r.ok) << r.error;
    // Memory holds just the two values after an Open; neither the file's 3 or -2 nor the 7 from
    // scramble remains.
    for (int32_t rec = 1; rec <= 3; ++rec)
      EXPECT_TRUE(s.ArchivioColonne[rec].Finale == Vero || s.ArchivioColonne[rec].Finale == Falso);
    if (s.isOrthogonal()) {
      EXPECT_EQ(fileValue(s.TipoSistema), -1);
    } else {
      EXPECT_EQ(c.CondSomme.active, Vero);
      EXPECT_EQ(c.CondInterruzioni.active, Vero);
      EXPECT_EQ(c.CondPariDispari.active, Falso);
    }
    EXPECT_EQ(systemFileBytes(*state), k.normalised.b);
  }
  EXPECT_EQ(enabled, 3);
}

// Whatever the conditioned and the orthogonal builders accept, Save writes and Open reads back:
// every type for every set size, every guarantee for every size that allows it.
TEST_F(SystemFile, EverySystemTheBuildersMakeOpensAgain) {
  RecordingMessages msgs;
  MemoryProgress bar;
  int built = 0;
  for (int k = 2; k <= 6; ++k) {
    // The type has to be smaller than k: sets of two allow types 0 and 1, sets of six types 0 to
    // 4.
    for (int type = 0; type < k && type <= 4; ++type) {
      SCOPED_TRACE("conditioned, set of " + std::to_string(k) + ", type " + std::to_string(type));
      // A state of its own for each build, so that nothing of the opened system comes from the
      // builder's memory and no condition carries over.
      auto made = std::make_unique<SystemState>();
      kp::systems::testing::markFirst(made->conditions(), k + 3);
      ConditionedResult result =
          SviluppaSistema(kp::systems::testing::request(k, type, RelAnd), *made, msgs, bar);
      ASSERT_EQ(result.status, BuildStatus::Built);
      const std::string path = file("c" + std::to_string(k) + std::to_string(type) + ".kxd");
      ASSERT_TRUE(saveSystem(path, *made).ok);
      scramble();
      const FileResult r = openSystem(path, *state);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(s.TipoSistema, static_cast<SystemKind>(type));
      EXPECT_EQ(systemFileBytes(*state), systemFileBytes(*made));
      ++built;
    }
  }
  for (int k = 3; k <= 6; ++k) {
    // The same rule as in the builder, g + 2 below k: sets of three allow guarantee 0, sets of
    // five and six allow 0 to 2.
    for (int g = 0; g + 2 < k && g <= 2; ++g) {
      SCOPED_TRACE("orthogonal, set of " + std::to_string(k) + ", guarantee " + std::to_string(g));
      auto made = std::make_unique<SystemState>();
      OrthogonalRequest request;
      for (int n = 1; n <= k + 3; ++n) request.NumeriSceltiOrtogonali[n] = 1;
      request.k = k;
      request.TipoSviluppo = g;
      ASSERT_EQ(SviluppaOrtogonale(request, *made, msgs, bar).status, BuildStatus::Built);
      const std::string path = file("o" + std::to_string(k) + std::to_string(g) + ".kxd");
      ASSERT_TRUE(saveSystem(path, *made).ok);
      scramble();
      const FileResult r = openSystem(path, *state);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_TRUE(s.isOrthogonal());
      EXPECT_EQ(systemFileBytes(*state), systemFileBytes(*made));
      ++built;
    }
  }
  // Types per size are 2, 3, 4, 5 and 5, which makes 19; guarantees per size are 1, 2, 3 and 3,
  // which makes 9. The count guards against loops that quietly skip a combination.
  EXPECT_EQ(built, 19 + 9);
  EXPECT_TRUE(msgs.shown.empty());
}

// A save that was interrupted left its temporary file: the next save of that target takes it
// over, and afterwards only the target is there.
TEST_F(SystemFile, TheNextSaveTakesOverWhatAnInterruptedOneLeft) {
  conditioned(Ten, 3);
  // Longer than the 1032 bytes about to be saved, so a save that reused the file without cutting
  // it would leave a tail of the old bytes.
  write(file(".s.kxd.tmp"), std::vector<uint8_t>(5000, 0xAB));
  ASSERT_TRUE(saveSystem(file("s.kxd"), *state).ok);
  EXPECT_EQ(read(file("s.kxd")), systemFileBytes(*state));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"s.kxd"});

  // Something that is not a file in the way is not written through.
  fs::create_directory(dir / ".t.kxd.tmp");
  // A folder cannot be opened for writing, so the save has to fail before the target exists.
  const FileResult r = saveSystem(file("t.kxd"), *state);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be saved"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(file("t.kxd")));
}

// Two saves of one target at once: the second is refused and the first one's file is untouched.
TEST_F(SystemFile, ASecondSaveOfTheSameTargetAtOnceIsRefused) {
  conditioned(Ten, 3);
  ASSERT_TRUE(saveSystem(file("s.kxd"), *state).ok);
  const auto old = read(file("s.kxd"));
  const int holder = ::open(file(".s.kxd.tmp").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(holder, 0);
  // This kind of lock belongs to the open file, not to the process, so the save below, opening the
  // same name again, meets it even though both run in one process.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  ASSERT_EQ(::write(holder, "half", 4), 4);

  conditioned(Ten, 2);
  const FileResult r = saveSystem(file("s.kxd"), *state);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("another save of this file is under way"), std::string::npos) << r.error;
  EXPECT_EQ(read(file("s.kxd")), old);
  // The four bytes are still there: the lock must be obtained before the temporary file is cut, or
  // the refused save would ruin the one under way.
  EXPECT_EQ(fs::file_size(file(".s.kxd.tmp")), 4u);
  ::close(holder);

  // Closing the descriptor gave up the lock, so what remains is an ordinary leftover, and the next
  // save takes it over.
  ASSERT_TRUE(saveSystem(file("s.kxd"), *state).ok);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"s.kxd"});
}

// A process saving two systems in turn over one file is killed at random moments: each time the
// file is one of the two whole systems, and nothing but its one temporary file lies beside it.
TEST_F(SystemFile, KilledSavesLeaveTheOldOrTheNewFileAndOneTemporaryAtMost) {
  std::vector<int> eighteen;
  // Gives 2, 4 to 18, then 21, 23 to 37, ascending.
  for (int n = 1; n <= 18; ++n) eighteen.push_back(2 * n + (n > 9));
  conditioned(eighteen, 6);  // 18,564 columns, about a quarter of a megabyte
  everyKind();
  auto other = std::make_unique<SystemState>();
  {
    SistemaCorrente& o = other->current();
    o.TipoSistema = SystemKind::Complete;
    o.NumeroPronostici = 10;
    for (int i = 0; i < 10; ++i) o.Pronostico[i + 1] = static_cast<int16_t>(Ten[i]);
    o.DimensioneColonne = 3;
    o.NumeroRecordColonne = storeAllColumns(o, Ten, 3);
    o.ColonneTotali = o.ColonneCondizionate = o.NumeroRecordColonne;
  }
  // Both images are made up front, so a file found after a kill can be compared with them byte by
  // byte.
  const std::vector<uint8_t> large = systemFileBytes(*state);
  const std::vector<uint8_t> small = systemFileBytes(*other);
  const std::string target = file("s.kxd");
  // The target exists before the first kill, so a read that finds nothing is a failure and not a
  // slow start.
  ASSERT_TRUE(saveSystem(target, *state).ok);

  std::mt19937 rng(8);
  int interrupted = 0;
  for (int round = 0; round < 40; ++round) {
    // The parent waits up to 12 milliseconds before it kills the child, so the blow falls at
    // different stages of a save. A leftover from one round stays for the next, whose child has to
    // take it over.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test framework; it leaves through _exit, which skips
    // the parent's clean-up.
    if (child == 0) {
      for (int i = 0; i < 1000000; ++i) (void)saveSystem(target, i % 2 ? *state : *other);
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 12000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone. Before that it might still be writing, and its lock on
    // the temporary file might still be held.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<uint8_t> now = read(target);
    ASSERT_TRUE(now == large || now == small)
        << "round " << round << ": " << now.size() << " bytes";
    std::vector<std::string> entries = folderEntries();
    ASSERT_LE(entries.size(), 2u) << "round " << round;
    if (entries.size() == 2) {
      // The dot sorts before the letter, so the temporary file comes first.
      EXPECT_EQ(entries[0], ".s.kxd.tmp");
      ++interrupted;
    }
  }
  // How many kills land in the middle of a save depends on timing, so the number is recorded and
  // not checked.
  RecordProperty("interrupted_mid_save", interrupted);
  // A normal save afterwards still works and clears away whatever the last kill left.
  ASSERT_TRUE(saveSystem(target, *other).ok);
  EXPECT_EQ(read(target), small);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"s.kxd"});
}

}  // namespace
