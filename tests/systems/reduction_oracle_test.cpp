/*
 * Checks Riduzione against the plain pairwise reduction of the oracle on stores that no
 * development would lay out. Each case builds all k-subsets of a random prognostic, disturbs them
 * according to its layout, and gives the same records to both sides: a vector to the oracle, the
 * store of the current system to Riduzione. Final counts, each Finale flag and the sequence of
 * progress events must then agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "build_oracle.h"
#include "build_support.h"

namespace kp::systems {
namespace {

// Every k-subset of `prognostic` in lexicographic order.
std::vector<Colonna> allColumns(const std::vector<int>& prognostic, int k) {
  // Needs at least k numbers, in ascending order for ascending columns.
  std::vector<Colonna> out;
  const int P = static_cast<int>(prognostic.size());
  std::vector<int> idx(k);
  for (int j = 0; j < k; ++j) idx[j] = j;
  while (true) {
    Colonna c{};
    for (int j = 0; j < k; ++j) c.Numeri[j + 1] = static_cast<int16_t>(prognostic[idx[j]]);
    c.Finale = Vero;
    out.push_back(c);
    // Finds the rightmost index that can still grow. With k = 3 and P = 5, indices 0 3 4 have
    // their last two at the limit, so the first becomes 1 and the rest follow as 2 3.
    int j = k - 1;
    while (j >= 0 && idx[j] == P - k + j) --j;
    if (j < 0) break;
    ++idx[j];
    for (int i = j + 1; i < k; ++i) idx[i] = idx[i - 1] + 1;
  }
  return out;
}

// Riduzione on a store laid out by hand: runs broken, records out of order, records already
// dropped on entry, duplicates, and stores longer than the reduction's internal chunks.
TEST(ReductionOracle, AnyStoreOrderGivesThePairwiseGreedyFlags) {
  enum Layout { Sorted, SomeDropped, Shuffled, NeighboursSwapped, Duplicated };
  auto layoutName = [](Layout l) {
    const char* names[] = {"sorted", "some dropped", "shuffled", "neighbours swapped",
                           "duplicated"};
    return std::string(names[l]);
  };
  struct Case {
    int k, P, type;
    Layout layout;
  };
  const Case cases[] = {
      {6, 14, 1, SomeDropped},       {6, 14, 1, Shuffled},      {6, 14, 2, NeighboursSwapped},
      {6, 15, 1, Duplicated},        {5, 16, 1, SomeDropped},   {5, 16, 3, Shuffled},
      {4, 20, 2, NeighboursSwapped}, {3, 30, 1, Duplicated},    {2, 42, 1, Shuffled},
      {6, 16, 1, Sorted},            {4, 18, 3, SomeDropped},
  };
  std::mt19937 rng(4242);
  // One state serves all cases, so records of a longer earlier case may still lie beyond the
  // current count.
  auto state = std::make_unique<SystemState>();
  for (const Case& c : cases) {
    SCOPED_TRACE("k " + std::to_string(c.k) + " P " + std::to_string(c.P) + " type " +
                 std::to_string(c.type) + " layout " + layoutName(c.layout));
    std::vector<int> all(42);
    for (int n = 0; n < 42; ++n) all[n] = n + 1;
    std::shuffle(all.begin(), all.end(), rng);
    std::vector<int> prognostic(all.begin(), all.begin() + c.P);
    std::sort(prognostic.begin(), prognostic.end());

    std::vector<Colonna> cols = allColumns(prognostic, c.k);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    switch (c.layout) {
      case Sorted: break;
      case SomeDropped:
        for (Colonna& col : cols)
          if (pick(5) == 0) col.Finale = Falso;
        break;
      case Shuffled: std::shuffle(cols.begin(), cols.end(), rng); break;
      case NeighboursSwapped:
        // A step of 1 picks up the record just moved and carries it further on.
        for (size_t i = 0; i + 1 < cols.size(); i += 1 + pick(4)) std::swap(cols[i], cols[i + 1]);
        break;
      case Duplicated:
        // The copy lands next to its original, and a step of 1 can then copy it again, so runs of
        // three or more occur.
        for (size_t i = 0; i < cols.size(); i += 1 + pick(6)) cols.insert(cols.begin() + i, cols[i]);
        break;
    }

    SistemaCorrente& s = state->current();
    s.NumeroPronostici = static_cast<int16_t>(c.P);
    for (int p = 1; p <= c.P; ++p) s.Pronostico[p] = static_cast<int16_t>(prognostic[p - 1]);
    s.TipoSistema = static_cast<SystemKind>(c.type);
    // The only record count set here.
    s.ColonneCondizionate = static_cast<int32_t>(cols.size());
    for (size_t r = 0; r < cols.size(); ++r) s.ArchivioColonne[r + 1] = cols[r];

    oracle::RecordingProgress oracleBar, fastBar;
    std::vector<Colonna> expected = cols;
    // The oracle takes k - type, 4 for sets of six with type 2; Riduzione gets the type from
    // TipoSistema. The oracle writes its flags into the copy, leaving cols as laid out.
    const int32_t finals = oracle::reduce(expected, c.k, c.k - c.type, oracleBar);
    const ReductionResult got = Riduzione(s, c.k, fastBar);

    EXPECT_EQ(got.LabRidotte, std::to_string(finals));
    EXPECT_EQ(got.ColonneFinali, finals);
    EXPECT_EQ(s.ColonneFinali, finals);
    EXPECT_EQ(fastBar.events, oracleBar.events);
    int differing = 0;
    for (size_t r = 0; r < cols.size(); ++r)
      differing += s.ArchivioColonne[r + 1].Finale != expected[r].Finale;
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace kp::systems
