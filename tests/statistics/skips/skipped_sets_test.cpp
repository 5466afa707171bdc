/*
 * Checks the loading of the pair tables, the search for sets of numbers that have long not come
 * out together, and the rows made from its results. A pair's skip is the number of drawings since
 * both numbers last came out in one drawing, or -1 if they never did. Loading fills the tables
 * through a scratch table, and the search needs them ready: it takes pairs as seeds by falling
 * skip and adds numbers whose skip with each number already chosen is no smaller. A plainly
 * written loader and search serve as the reference, compared down to the order of equal skips.
 */
#include "statistics/skips/skipped_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "skips_support.h"

namespace kp::skips {
namespace {

using test::Archive;

// ---- Reference: the pair tables and the search by levels with marks, written plainly. ----

struct RefTables {
  // Numbers index directly, so row and column 0 stay unused. The diagonal keeps -1, the same value
  // as a pair that was never drawn.
  int rit[43][43];
  std::vector<std::pair<int, int>> ordered;  // positions 1..861 at 0..860
  int partners[43][43];                      // positions 1..42
};

// Builds the reference tables in three steps: skips into the upper half, the pairs sorted from
// them, then the mirrored half, which the partner lists need.
RefTables refLoad(const Archive& a) {
  RefTables t;
  for (auto& row : t.rit)
    for (int& c : row) c = -1;
  int found = 0;
  // Going from the newest drawing back, the first sight of a pair is its most recent one, so a
  // written skip is not replaced. 861 is 42 * 41 / 2, the number of pairs; once all are found,
  // older drawings can change nothing.
  for (int d = 0; d < int(a.size()) && found < 861; ++d) {
    const auto& drawing = a[a.size() - 1 - size_t(d)];
    for (int i = 0; i < 6; ++i)
      for (int j = i + 1; j < 6; ++j) {
        // Ordering the two numbers keeps the writes in the upper half, whatever order the drawing
        // stores them in.
        const int x = std::min(drawing[i], drawing[j]), y = std::max(drawing[i], drawing[j]);
        if (t.rit[x][y] == -1) {
          t.rit[x][y] = d;
          ++found;
        }
      }
  }
  // Equal skips come in the reverse of the order written: reverse first, then a stable sort.
  for (int x = 41; x >= 1; --x)
    for (int y = 42; y > x; --y) t.ordered.push_back({x, y});
  std::stable_sort(t.ordered.begin(), t.ordered.end(), [&](auto& p, auto& q) {
    return t.rit[p.first][p.second] > t.rit[q.first][q.second];
  });
  // Mirrors the upper half so that a partner list can read rit[n][p] for p below n as well.
  for (int x = 1; x <= 42; ++x)
    for (int y = x + 1; y <= 42; ++y) t.rit[y][x] = t.rit[x][y];
  for (int n = 1; n <= 42; ++n) {
    std::vector<int> list;
    // Starting from 42 downwards lets the stable sort leave the larger number first among equal
    // skips. The list also holds n itself, whose -1 puts it among the partners never drawn with
    // it.
    for (int x = 42; x >= 1; --x) list.push_back(x);
    std::stable_sort(list.begin(), list.end(),
                     [&](int p, int q) { return t.rit[n][p] > t.rit[n][q]; });
    for (int pos = 1; pos <= 42; ++pos) t.partners[n][pos] = list[size_t(pos - 1)];
  }
  return t;
}

// Slots keep the order in which the search chose the numbers, seed first, so comparing records
// also compares the path of the search and not just the sets.
struct RefRecord {
  std::vector<int> slots;
  int skip;
  bool operator==(const RefRecord&) const = default;
};

// Depth-first search from one seed pair at a time. A mark of L on x means that x reaches skip T
// with slots 1 to L and is still open at that level. T is the seed's own skip, and since later
// numbers must reach it with every slot, T is also the smallest skip within the finished set.
struct RefSearch {
  const RefTables& t;
  int k, wanted;
  int marks[43] = {};
  int slot[17] = {};
  int T = 0;
  bool complete = false;
  std::vector<RefRecord> records;

  // Partners are sorted by falling skip, so those reaching T form a prefix; this returns its
  // length, or 0 when there are none.
  int lastQualifying(int n) const {
    int m = 42;
    while (m >= 1 && t.rit[n][t.partners[n][m]] < T) --m;
    return m;
  }
  // Matters when T is -1: the diagonal is -1 too, so a number then qualifies as its own partner
  // and only this check keeps it from entering twice. With T at 0 or more the diagonal already
  // rules it out.
  bool inSlots(int x, int upTo) const {
    for (int s = 1; s <= upTo; ++s)
      if (slot[s] == x) return true;
    return false;
  }
  // On entry n is slot L + 1. Candidates marked L that also reach T with n are raised to L + 1,
  // and each of them in ascending order becomes slot L + 2. For sets of three, level 1 already
  // records.
  void level(int L, int n) {
    const int m = lastQualifying(n);
    if (m == 0) return;
    bool any = false;
    for (int pos = 1; pos <= m; ++pos) {
      const int x = t.partners[n][pos];
      if (marks[x] == L && !inSlots(x, L + 1)) {
        marks[x] = L + 1;
        any = true;
      }
    }
    if (!any) return;
    for (int j = 1; j <= 42; ++j) {
      if (marks[j] != L + 1) continue;
      if (k == L + 2) {
        slot[L + 2] = j;
        // The set is complete at slot k; slot 0 is unused, so the copy starts one further on.
        records.push_back({std::vector<int>(slot + 1, slot + 1 + k), T});
        if (int(records.size()) == wanted) {
          complete = true;
          return;
        }
      } else {
        // Lowering j before going deeper closes it for the numbers tried after it at this level,
        // so one seed does not give the same set in another order.
        marks[j] = L;
        slot[L + 2] = j;
        // The deeper call puts its marks back to L + 1 before returning, which the rest of this
        // loop relies on. Only a completed search leaves them as they are, and then nothing reads
        // them again.
        level(L + 1, j);
        if (complete) return;
      }
    }
    for (int& mark : marks)
      if (mark == L + 1) mark = L;
  }
  void run(int limit) {
    // The pairs are sorted by falling skip, so those above the limit form a prefix that can be
    // passed over. The limit binds the seed only; other pairs of a set may have a larger skip.
    int p = 0;
    while (p < 861 && t.rit[t.ordered[size_t(p)].first][t.ordered[size_t(p)].second] > limit) ++p;
    for (; p < 861 && !complete; ++p) {
      for (int& mark : marks) mark = 0;
      const auto [a, b] = t.ordered[size_t(p)];
      slot[1] = a;
      slot[2] = b;
      // T must be set before lastQualifying is called, here and in level, as it decides how far
      // the partner lists are read.
      T = t.rit[a][b];
      for (int pos = 1; pos <= lastQualifying(a); ++pos) marks[t.partners[a][pos]] = 1;
      level(1, b);
    }
  }
};

// Keeps only the first DimensioneFormazione entries of numeri, the ones that belong to the set.
std::vector<RefRecord> recordsOf(const RicercaFormazioni& r) {
  std::vector<RefRecord> out;
  for (const auto& f : r.Risultati)
    out.push_back(
        {std::vector<int>(f.numeri.begin(), f.numeri.begin() + r.DimensioneFormazione), f.ritardo});
  return out;
}

TabellePartner load(const Archive& a) {
  MemoryPairsScratch scratch;
  MemoryProgress bar;
  auto l = CalcolaRitardoAmbi(a, scratch, bar);
  // EXPECT rather than ASSERT, because the fatal macros need a function that returns void.
  EXPECT_EQ(l.message, "");
  EXPECT_TRUE(l.tables.ready);
  return l.tables;
}

RicercaFormazioni search(const TabellePartner& t, int k, int wanted, int32_t limit) {
  MemoryProgress bar;
  return CercaFormazioni(t, {k, wanted, limit}, bar);
}

// ---- The lists and the inputs of "Compute". ----

TEST(SkippedSets, ListsHoldTheirItems) {
  const auto serie = vociSerie();
  ASSERT_EQ(serie.size(), 13u);
  EXPECT_EQ(serie.front(), "Set of 3");
  EXPECT_EQ(serie.back(), "Set of 15");
  const auto nr = vociNR();
  ASSERT_EQ(nr.size(), 100u);
  // The position is not simply the number less one: 15 stands at both 14 and 15, and 44 is
  // missing, so index 43 holds 43 but index 44 holds 45. The second 15 makes up for the missing 44
  // in the count of 100.
  EXPECT_EQ(nr[13], "14");
  EXPECT_EQ(nr[14], "15");
  EXPECT_EQ(nr[15], "15");
  EXPECT_EQ(nr[16], "16");
  EXPECT_EQ(nr[kNRIniziale], "20");
  EXPECT_EQ(std::count(nr.begin(), nr.end(), "44"), 0);
  EXPECT_EQ(nr[43], "43");
  EXPECT_EQ(nr[44], "45");
  EXPECT_EQ(nr.back(), "100");
}

struct ParamCase {
  const char* name;
  const char* serie;
  const char* nr;
  bool massimo;
  const char* ritDef;
  int k, wanted;
  int32_t limit;
  const char* message;  // "" when accepted
  // Found by GoogleTest through the argument's namespace, so a failing case prints its name
  // instead of raw bytes.
  friend void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }
};

class SkippedSetsParams : public ::testing::TestWithParam<ParamCase> {};

TEST_P(SkippedSetsParams, AreReadOrRefused) {
  const ParamCase& c = GetParam();
  const auto r = leggiParametriFormazioni(c.serie, c.nr, c.massimo, c.ritDef);
  EXPECT_EQ(r.message, c.message);
  // A refusal must carry no parameters at all, so the zeros for k, wanted and limit in refused
  // cases are not compared.
  if (*c.message) {
    EXPECT_FALSE(r.params);
    return;
  }
  ASSERT_TRUE(r.params);
  EXPECT_EQ(r.params->DimensioneFormazione, c.k);
  EXPECT_EQ(r.params->RisultatiRichiesti, c.wanted);
  EXPECT_EQ(r.params->LimiteRitardo, c.limit);
}

// With the maximum chosen the limit is 400 and the skips text is not read, hence abc passes there.
// Otherwise blanks or no text mean 0, and the whole text must be an integer of 16 bits: 32767
// passes, 32768 and 12abc do not. Set size and count must match a list item, so 44 is refused
// although it lies between 1 and 100.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SkippedSetsParams,
    ::testing::Values(
        ParamCase{"AtLoad", "Set of 3", "20", true, "", 3, 20, 400, ""},
        ParamCase{"MaximumIgnoresRitDef", "Set of 15", "100", true, "abc", 15, 100, 400, ""},
        ParamCase{"EqualToEmptyIsZero", "Set of 8", "15", false, "", 8, 15, 0, ""},
        ParamCase{"EqualToBlanksIsZero", "Set of 8", "1", false, "  ", 8, 1, 0, ""},
        ParamCase{"EqualToNegative", "Set of 4", "45", false, "-5", 4, 45, -5, ""},
        ParamCase{"EqualToWithBlanksAndSign", "Set of 4", "45", false, " +12 ", 4, 45, 12, ""},
        ParamCase{"EqualToLargest", "Set of 4", "43", false, "32767", 4, 43, 32767, ""},
        ParamCase{"EqualToSmallest", "Set of 4", "43", false, "-32768", 4, 43, -32768, ""},
        ParamCase{"EqualToTooLarge", "Set of 4", "43", false, "32768", 0, 0, 0, "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0"},
        ParamCase{"EqualToTooSmall", "Set of 4", "43", false, "-32769", 0, 0, 0, "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0"},
        ParamCase{"EqualToFraction", "Set of 4", "43", false, "2.5", 0, 0, 0, "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0"},
        ParamCase{"EqualToTrailingText", "Set of 4", "43", false, "12abc", 0, 0, 0,
                  "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0"},
        ParamCase{"EqualToSignAlone", "Set of 4", "43", false, "-", 0, 0, 0, "Enter a whole number from -32768 to 32767 as the skips, or leave it empty for 0"},
        ParamCase{"SerieTooSmall", "Set of 2", "20", true, "", 0, 0, 0, "Choose the size of the sets from the list"},
        ParamCase{"SerieTooLarge", "Set of 16", "20", true, "", 0, 0, 0, "Choose the size of the sets from the list"},
        ParamCase{"SerieOtherCase", "set of 3", "20", true, "", 0, 0, 0, "Choose the size of the sets from the list"},
        ParamCase{"SerieEmpty", "", "20", true, "", 0, 0, 0, "Choose the size of the sets from the list"},
        ParamCase{"CountNotInTheList", "Set of 3", "44", true, "", 0, 0, 0, "Choose the number of results from the list"},
        ParamCase{"CountZero", "Set of 3", "0", true, "", 0, 0, 0, "Choose the number of results from the list"},
        ParamCase{"CountAboveHundred", "Set of 3", "101", true, "", 0, 0, 0, "Choose the number of results from the list"},
        ParamCase{"CountText", "Set of 3", "abc", true, "", 0, 0, 0, "Choose the number of results from the list"}),
    [](const ::testing::TestParamInfo<ParamCase>& info) { return std::string(info.param.name); });

// ---- The load. ----

TEST(SkippedSets, PairTablesDoNotDependOnTheStoredOrder) {
  Archive a = test::randomArchive(120, 21);
  Archive sorted = a;
  for (auto& d : sorted) std::sort(d.begin(), d.end());
  const auto t = load(a), u = load(sorted);
  EXPECT_EQ(t.RitardoCoppie, u.RitardoCoppie);
  EXPECT_EQ(t.Compagni, u.Compagni);
  for (int p = 0; p < kCoppie; ++p) {
    ASSERT_EQ(t.CoppieOrdinate[size_t(p)].a, u.CoppieOrdinate[size_t(p)].a);
    ASSERT_EQ(t.CoppieOrdinate[size_t(p)].b, u.CoppieOrdinate[size_t(p)].b);
  }
  for (int n = 1; n <= 42; ++n) EXPECT_EQ(t.RitardoCoppie[size_t(n)][size_t(n)], -1);
}

TEST(SkippedSets, LoadMatchesTheReferenceIncludingEqualSkips) {
  for (unsigned seed : {1u, 2u, 3u}) {
    // No drawings leaves all 861 pairs equal at -1, and five can cover at most 75 of them, so the
    // small archives mainly test the order of ties.
    for (int drawings : {0, 5, 60, 400}) {
      SCOPED_TRACE(std::to_string(drawings) + " drawings, seed " + std::to_string(seed));
      const Archive a = test::randomArchive(drawings, seed);
      const auto t = load(a);
      const RefTables r = refLoad(a);
      for (int x = 1; x <= 42; ++x)
        for (int y = 1; y <= 42; ++y) ASSERT_EQ(t.RitardoCoppie[size_t(x)][size_t(y)], r.rit[x][y]);
      for (int p = 0; p < kCoppie; ++p) {
        ASSERT_EQ(t.CoppieOrdinate[size_t(p)].a, r.ordered[size_t(p)].first) << p;
        ASSERT_EQ(t.CoppieOrdinate[size_t(p)].b, r.ordered[size_t(p)].second) << p;
        ASSERT_EQ(t.CoppieOrdinate[size_t(p)].rit,
                  r.rit[r.ordered[size_t(p)].first][r.ordered[size_t(p)].second]);
      }
      for (int n = 1; n <= 42; ++n)
        for (int pos = 1; pos <= 42; ++pos)
          ASSERT_EQ(t.Compagni[size_t(n)][size_t(pos - 1)], r.partners[n][pos]) << n << " " << pos;
    }
  }
}

TEST(SkippedSets, EqualSkipsComeInTheReverseOfTheOrderWritten) {
  // With an empty archive every skip is -1 and the order comes from the tie rule alone: pairs run
  // from 41 - 42 down to 1 - 2, partners from 42 down to 1.
  const auto t = load({});
  EXPECT_EQ(t.CoppieOrdinate.front().a, 41);
  EXPECT_EQ(t.CoppieOrdinate.front().b, 42);
  EXPECT_EQ(t.CoppieOrdinate.back().a, 1);
  EXPECT_EQ(t.CoppieOrdinate.back().b, 2);
  EXPECT_EQ(t.Compagni[7].front(), 42);
  EXPECT_EQ(t.Compagni[7].back(), 1);
}

TEST(SkippedSets, LoadProgressCountsThePairsFound) {
  test::RecordingProgress bar;
  MemoryPairsScratch scratch;
  // Long enough for all 861 pairs to turn up, so the bar can reach its maximum before it is set
  // back to 0.
  const Archive a = test::randomArchive(3000, 8);
  CalcolaRitardoAmbi(a, scratch, bar);
  EXPECT_EQ(bar.maxima(), std::vector<float>{861});
  EXPECT_EQ(bar.peakUnder(861), 861);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(scratch.size(), 0u);

  test::RecordingProgress empty;
  CalcolaRitardoAmbi({}, scratch, empty);
  EXPECT_EQ(empty.maxima(), std::vector<float>{861});
  EXPECT_EQ(empty.value(), 0);
}

// A scratch table that fails at one call, or gives back other rows than written.
class FaultyScratch : public PairsScratch {
 public:
  // Three faults throw and three give back altered rows. ReadThrowsLater lets eight read-backs
  // succeed first, which tests a failure after part of the tables has been built.
  enum class Fault { AppendThrows, ReadThrows, ReadThrowsLater, RowChanged, Unsorted, StaleRow };
  explicit FaultyScratch(Fault f) : fault_(f) {}
  void append(std::span<const ScratchRow> rows) override {
    // Throws before anything is stored, so the table has no rows from this call.
    if (fault_ == Fault::AppendThrows) throw std::runtime_error("coppie.mpf is missing");
    table_.append(rows);
  }
  std::vector<ScratchRow> readBack() override {
    ++reads_;
    if (fault_ == Fault::ReadThrows || (fault_ == Fault::ReadThrowsLater && reads_ == 9))
      throw std::runtime_error("coppie.mpf is locked");
    auto rows = table_.readBack();
    if (fault_ == Fault::RowChanged) rows[3].Due = 99;
    if (fault_ == Fault::Unsorted) std::swap(rows.front(), rows.back());
    // One row more than was written, as if an earlier run had not been cleared.
    if (fault_ == Fault::StaleRow) rows.push_back({int16_t(1), 2, 5});
    return rows;
  }
  void deleteAll() override {
    ++deletes_;
    table_.deleteAll();
  }
  MemoryPairsScratch table_;
  int reads_ = 0, deletes_ = 0;

 private:
  Fault fault_;
};

TEST(SkippedSets, AFailingScratchTableGivesAMessageAndLeavesItEmpty) {
  using F = FaultyScratch::Fault;
  // The number of deletions shows that the cleanup also runs on failure: one when the first pass
  // fails, nine when the ninth read-back does, so the failed pass is cleared like those before it.
  struct Case {
    const char* name;
    F fault;
    std::string message;
    int deletes;
  };
  const Case cases[] = {
      {"append throws", F::AppendThrows, "coppie.mpf is missing", 1},
      {"read-back throws", F::ReadThrows, "coppie.mpf is locked", 1},
      {"ninth read-back throws", F::ReadThrowsLater, "coppie.mpf is locked", 9},
      {"a row changed", F::RowChanged, "The pairs table of coppie.mpf did not give back the rows written to it in order of skip", 1},
      {"rows out of order", F::Unsorted, "The pairs table of coppie.mpf did not give back the rows written to it in order of skip", 1},
      {"a row left from before", F::StaleRow, "The pairs table of coppie.mpf did not give back the rows written to it in order of skip", 1},
  };
  const Archive a = test::randomArchive(50, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyScratch scratch(c.fault);
    MemoryProgress bar;
    const auto l = CalcolaRitardoAmbi(a, scratch, bar);
    EXPECT_EQ(l.message, c.message);
    EXPECT_FALSE(l.tables.ready);
    EXPECT_EQ(scratch.deletes_, c.deletes);
    EXPECT_EQ(scratch.table_.size(), 0u);
    EXPECT_EQ(bar.value(), 0);
    // Tables that are not ready must make the search return nothing instead of searching
    // half-filled data.
    const auto found = CercaFormazioni(l.tables, {3, 20, 400}, bar);
    EXPECT_TRUE(found.Risultati.empty());
    EXPECT_TRUE(righeFormazioni(found).empty());
  }
}

// ---- The search and the display. ----

TEST(SkippedSets, SetsOfThreeComeAscendingWithNonIncreasingSkips) {
  const Archive a = test::randomArchive(500, 12);
  const auto t = load(a);
  const auto found = search(t, 3, 20, 400);
  const auto rows = righeFormazioni(found);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.size(), 20u);
  // No 16-bit skip is larger, so the first row passes the comparison.
  int32_t previous = 32767;
  for (const auto& r : rows) {
    std::vector<int> n;
    size_t at = 0;
    // Splits at the dots. For 3.17.22 the cuts fall at 1, 4 and the end, 7; at then becomes 8 and
    // the loop stops. Without the min, the last number would end at npos.
    while (at <= r.combination.size()) {
      const size_t dot = std::min(r.combination.find('.', at), r.combination.size());
      n.push_back(std::stoi(r.combination.substr(at, dot - at)));
      at = dot + 1;
    }
    ASSERT_EQ(n.size(), 3u) << r.combination;
    EXPECT_TRUE(n[0] < n[1] && n[1] < n[2]) << r.combination;
    const int32_t skip = std::min({t.RitardoCoppie[size_t(n[0])][size_t(n[1])],
                                   t.RitardoCoppie[size_t(n[0])][size_t(n[2])],
                                   t.RitardoCoppie[size_t(n[1])][size_t(n[2])]});
    EXPECT_EQ(r.skips, std::to_string(skip)) << r.combination;
    EXPECT_LE(r.skip, previous);
    previous = r.skip;
  }
}

TEST(SkippedSets, ASetFoundFromTwoSeedsIsShownOnce) {
  // The oldest drawing's 15 pairs share the largest skip; no later drawing holds two of 1..6.
  Archive a = {{4, 1, 6, 2, 5, 3}};
  std::mt19937 rng(5);
  // Drawings with two or more of 1 to 6 are thrown away, so the pairs of the oldest drawing keep
  // their skip of 200 - 1 = 199.
  while (a.size() < 200) {
    auto d = test::randomArchive(1, rng())[0];
    if (std::count_if(d.begin(), d.end(), [](int n) { return n <= 6; }) <= 1) a.push_back(d);
  }
  const auto t = load(a);
  const auto found = search(t, 3, 20, 400);
  ASSERT_EQ(found.Risultati.size(), 20u);
  EXPECT_TRUE(found.RicercaCompleta);
  // The seeds are 5 - 6, 4 - 6, 4 - 5, 3 - 6 and 3 - 5. They add 4, 3, 3, 2 and 2 new sets, so the
  // 20 records shrink to 14 rows: 4.5.6, for instance, comes from the first three seeds.
  const auto rows = righeFormazioni(found);
  // Five seeds of skip 199 give four sets each: 20 records, fewer distinct sets.
  EXPECT_LT(rows.size(), 20u);
  std::set<std::string> distinct;
  for (const auto& r : rows) {
    EXPECT_TRUE(distinct.insert(r.combination).second) << r.combination;
    EXPECT_EQ(r.skips, "199");
  }
  // Equal skips: the last pair written, 5 - 6, is the first seed.
  EXPECT_EQ(rows.front().combination, "1.5.6");
}

TEST(SkippedSets, EqualToBelowEverySkipTriesNoSeed) {
  const auto t = load(test::randomArchive(100, 3));
  test::RecordingProgress bar;
  // The smallest possible skip is -1, so a limit of -5 passes over all pairs. The search ends
  // without the wanted number of results and is therefore not complete, yet the bar still gets its
  // maximum.
  const auto found = CercaFormazioni(t, {3, 20, -5}, bar);
  EXPECT_TRUE(found.Risultati.empty());
  EXPECT_FALSE(found.RicercaCompleta);
  EXPECT_TRUE(righeFormazioni(found).empty());
  EXPECT_EQ(bar.maxima(), std::vector<float>{861});
  EXPECT_EQ(bar.value(), 0);

  const auto zero = search(t, 3, 20, 0);  // an empty RitDef reads 0
  for (const auto& f : zero.Risultati) EXPECT_LE(f.ritardo, 0);
}

TEST(SkippedSets, SkipsAboveTheLimitNeverSeed) {
  // The pairs of 1..6 last came out 450 drawings ago.
  Archive a = test::randomArchive(30, 2);
  a.push_back({1, 2, 3, 4, 5, 6});
  std::mt19937 rng(9);
  // The count rises only for accepted drawings, so exactly 450 follow the one that holds 1 to 6.
  for (int i = 0; i < 450;) {
    auto d = test::randomArchive(1, rng())[0];
    if (std::count_if(d.begin(), d.end(), [](int n) { return n <= 6; }) <= 1) a.push_back(d), ++i;
  }
  const auto t = load(a);
  const auto maximum = search(t, 3, 100, 400);
  ASSERT_FALSE(maximum.Risultati.empty());
  for (const auto& f : maximum.Risultati) {
    EXPECT_LE(f.ritardo, 400);
    const auto& n = f.numeri;
    EXPECT_EQ(f.ritardo, std::min({t.RitardoCoppie[size_t(n[0])][size_t(n[1])],
                                   t.RitardoCoppie[size_t(n[0])][size_t(n[2])],
                                   t.RitardoCoppie[size_t(n[1])][size_t(n[2])]}));
  }
  // With the largest limit the pairs of 1 to 6 are allowed as seeds, which shows that the limit of
  // 400 was what kept them out.
  const auto any = search(t, 3, 20, 32767);
  EXPECT_EQ(any.Risultati.front().ritardo, 450);
}

TEST(SkippedSets, NoSetHoldsANumberTwiceAlsoFromNeverDrawnSeeds) {
  // Every skip is -1 here, the diagonal included, so every number qualifies everywhere and only
  // the check for numbers already chosen prevents repeats.
  const auto t = load({});
  const auto found = search(t, 15, 100, 400);
  ASSERT_EQ(found.Risultati.size(), 100u);
  for (const auto& f : found.Risultati) {
    std::set<int> n(f.numeri.begin(), f.numeri.end());
    EXPECT_EQ(n.size(), 15u);
    // The first seed alone can be extended by 13 of the other 40 numbers in far more than 100
    // ways, so the search stops before a second seed.
    EXPECT_TRUE(n.count(41) && n.count(42));  // the first seed is 41 - 42
    EXPECT_EQ(f.ritardo, -1);
  }
  const auto rows = righeFormazioni(found);
  // The search adds the smallest open number first: 1 to 13 join the seed and fill the 15 places.
  EXPECT_EQ(rows.front().combination, "1.2.3.4.5.6.7.8.9.10.11.12.13.41.42");
  EXPECT_EQ(rows.front().skips, "-1");
}

TEST(SkippedSets, SearchProgressCountsTheSeedsTried) {
  const auto t = load(test::randomArchive(300, 6));
  for (int32_t limit : {400, 20}) {
    SCOPED_TRACE(limit);
    int first = 1;  // the first seed's position, from 1
    while (t.CoppieOrdinate[size_t(first - 1)].rit > limit) ++first;
    test::RecordingProgress bar;
    CercaFormazioni(t, {15, 1, limit}, bar);
    EXPECT_EQ(bar.maxima(), std::vector<float>{861});
    std::vector<float> values;
    for (const auto& c : bar.calls)
      if (!c.isMax) values.push_back(c.v);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 0);
    // The first value reported is one more than the seed's position: with 300 drawings no skip
    // exceeds 400, so the first seed is at position 1 and the bar shows 2. After that it rises by
    // one per seed until the final 0.
    EXPECT_EQ(values[1], float(first + 1));
    for (size_t i = 2; i + 1 < values.size(); ++i) ASSERT_EQ(values[i], values[i - 1] + 1);
  }
}

TEST(SkippedSets, SearchMatchesTheLevelsWithMarksOnRandomArchives) {
  std::mt19937 rng(33);
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const Archive a = test::randomArchive(100 + int(rng() % 500), seed);
    const auto t = load(a);
    const RefTables r = refLoad(a);
    for (int trial = 0; trial < 6; ++trial) {
      // Four trials use sizes 3 to 8 and two use 9 to 12, where the search goes deeper and more
      // often runs into dead ends.
      const int k = trial < 4 ? 3 + int(rng() % 6) : 9 + int(rng() % 4);
      const int wanted = 1 + int(rng() % 100);
      // Besides 400, limits run from -2 to 197: -2 admits no seed at all, and -1 only pairs that
      // were never drawn.
      const int32_t limit = trial == 0 ? 400 : int32_t(rng() % 200) - 2;
      SCOPED_TRACE("seed " + std::to_string(seed) + " k " + std::to_string(k) + " wanted " +
                   std::to_string(wanted) + " limit " + std::to_string(limit));
      RefSearch ref{r, k, wanted, {}, {}, 0, false, {}};
      ref.run(limit);
      const auto found = search(t, k, wanted, limit);
      ASSERT_EQ(recordsOf(found), ref.records);
      EXPECT_EQ(found.RicercaCompleta, ref.complete);

      // Expected rows are the sets as ascending text, each kept at its first appearance, so the
      // display must drop repeats without changing the order.
      std::vector<std::string> expected;
      for (auto rec : ref.records) {
        std::sort(rec.slots.begin(), rec.slots.end());
        std::string text;
        for (int n : rec.slots) text += (text.empty() ? "" : ".") + std::to_string(n);
        if (std::find(expected.begin(), expected.end(), text) == expected.end())
          expected.push_back(text);
      }
      const auto rows = righeFormazioni(found);
      ASSERT_EQ(rows.size(), expected.size());
      for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].combination, expected[i]);
    }
  }
}

}  // namespace
}  // namespace kp::skips
