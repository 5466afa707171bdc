#include "systems/garanzie.h"

#include <algorithm>
#include <charconv>

#include "systems/subsets.h"

namespace kp::systems {

namespace {

// The histogram of amounts: a dense part up to the capacity, the rest kept as the amounts met.
class Histogram {
 public:
  explicit Histogram(int64_t capacity) : capacity_(capacity), dense_(capacity + 1, 0) {}
  void add(int64_t amount) {
    if (amount > largest_) largest_ = amount;
    if (amount <= capacity_)
      ++dense_[static_cast<size_t>(amount)];
    else
      beyond_.push_back(amount);
  }
  GuaranteeGrid rows(int64_t divisor) {
    GuaranteeGrid g;
    g.divisor = divisor;
    g.largest = largest_;
    if (divisor <= 0) return g;
    g.computed = true;
    const int64_t top = std::min(largest_, capacity_);
    for (int64_t a = 0; a <= top; ++a) g.rows.push_back(row(a, dense_[a], divisor));
    std::sort(beyond_.begin(), beyond_.end());
    for (size_t i = 0; i < beyond_.size();) {
      size_t j = i;
      while (j < beyond_.size() && beyond_[j] == beyond_[i]) ++j;
      g.rows.push_back(row(beyond_[i], static_cast<int64_t>(j - i), divisor));
      i = j;
    }
    return g;
  }

 private:
  static GuaranteeRow row(int64_t amount, int64_t outcomes, int64_t divisor) {
    GuaranteeRow r;
    r.amount = amount;
    r.outcomes = outcomes;
    r.percent = static_cast<double>(outcomes) / static_cast<double>(divisor) * 100.0;
    r.AmountText = std::to_string(amount);
    r.PercentText = percentText(r.percent);
    return r;
  }
  int64_t capacity_;
  int64_t largest_ = 0;
  std::vector<int64_t> dense_;
  std::vector<int64_t> beyond_;
};

// Ascending distinct 0-based values, as ranking needs; false when there are none such.
bool ascendingDistinct(int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i] < 0 || v[i] >= NumeriTotali) return false;
  for (int i = 1; i < n; ++i)
    if (v[i - 1] >= v[i]) {
      std::sort(v, v + n);
      for (int q = 1; q < n; ++q)
        if (v[q - 1] == v[q]) return false;
      return true;
    }
  return true;
}

// The numbers of a column as 0-based values for ranking; false for a column the program did not
// write (a number outside 1..42 or one held twice), which then matches nothing.
bool columnValues(const Colonna& c, int k, int* v) {
  for (int i = 0; i < k; ++i) v[i] = c.Numeri[i + 1] - 1;
  return ascendingDistinct(v, k);
}

int columnSize(const SistemaCorrente& s) {
  return std::clamp<int>(s.DimensioneColonne, 0, MaxDimensione);
}
int32_t recordCount(const SistemaCorrente& s) {
  return std::clamp<int32_t>(s.NumeroRecordColonne, 0, CapacitaArchivio);
}

// Adds 1 at the rank of every j-subset of the column (positions in lexicographic order).
void countSubsets(const Colonna& c, int k, const SubsetList& subs, std::vector<int32_t>& cnt) {
  int v[6];
  if (!columnValues(c, k, v)) return;
  for (int x = 0; x < subs.count; ++x) {
    int w[6];
    for (int i = 0; i < subs.size; ++i) w[i] = v[subs.items[x][i]];
    ++cnt[static_cast<size_t>(colexRank(w, subs.size))];
  }
}

}  // namespace

// Not printf: the program runs under the user's C locale, which may make the separator a comma.
std::string percentText(double percent) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 2).ptr;
  return std::string(buf, end) + " %";
}

GuaranteeLayout guaranteesLayout(const SistemaCorrente& s) {
  GuaranteeLayout d;
  if (s.isOrthogonal()) {
    d.orthogonal = true;
    d.etic = kEticOrthogonal;
    d.selection = std::clamp(s.GaranziaOrtogonale + 1, 0, 3);
    return d;
  }
  // A complete system of sixes points past "5-fold"; it keeps the last entry.
  d.selection = std::clamp(s.DimensioneColonne - reduction(s.TipoSistema) - 1, 0, 4);
  d.etic = "Winning percentages you get matching " + std::to_string(s.DimensioneColonne) +
           " of the " + std::to_string(s.NumeroPronostici) +
           " prognosticated numbers (any possible filters are considered verified).";
  return d;
}

// One counter per j-set of numbers 1..42 at its rank (C(42, j) of them), filled from the final
// columns; each j-subset of the prognostic then reads its amount straight from its counter.
GuaranteeGrid ElaboraOrtogonale(int sorortIndex, const SistemaCorrente& s, Progress& bar) {
  const int j = sorortIndex + 1;
  if (j < 1 || j > 4) return {};
  const int k = columnSize(s);
  const int32_t N = recordCount(s);
  const SubsetList subs = subsetsOfPositions(k, j);
  std::vector<int32_t> cnt(static_cast<size_t>(binomial(NumeriTotali, j)), 0);
  for (int32_t r = 1; r <= N; ++r)
    if (s.ArchivioColonne[r].Finale) countSubsets(s.ArchivioColonne[r], k, subs, cnt);

  Histogram h(kOrthogonalCapacity);
  const int P = std::clamp<int>(s.NumeroPronostici, 0, NumeriTotali);
  int64_t outcomes = 0;
  if (P >= j) {
    int p[4];
    for (int i = 0; i < j; ++i) p[i] = i;
    while (true) {
      int v[4];
      for (int i = 0; i < j; ++i) v[i] = s.Pronostico[p[i] + 1] - 1;
      const bool valid = ascendingDistinct(v, j);
      h.add(valid ? cnt[static_cast<size_t>(colexRank(v, j))] : 0);
      ++outcomes;
      int i = j - 1;
      while (i >= 0 && p[i] == P - j + i) --i;
      if (i < 0) break;
      ++p[i];
      for (int q = i + 1; q < j; ++q) p[q] = p[q - 1] + 1;
    }
  }
  GuaranteeGrid g = h.rows(outcomes);
  bar.setValue(0);
  return g;
}

// Σ over final columns c of C(|r ∩ c|, m) is the sum over the m-subsets S of r of how many final
// columns hold S: one counter per m-set of numbers, filled once from the final columns, and C(k,m)
// look-ups per record in place of a comparison with every final column.
GuaranteeGrid ElaboraCondizionato(int sorteIndex, const SistemaCorrente& s, Progress& bar) {
  const int m = sorteIndex + 1;
  if (m < 1 || m > 5) return {};
  const int32_t N = recordCount(s);
  if (N == 0) return {};
  const int k = columnSize(s);
  const SubsetList subs = subsetsOfPositions(k, m);
  std::vector<int32_t> cnt(static_cast<size_t>(binomial(NumeriTotali, m)), 0);
  for (int32_t r = 1; r <= N; ++r)
    if (s.ArchivioColonne[r].Finale == Vero) countSubsets(s.ArchivioColonne[r], k, subs, cnt);

  bar.setMax(static_cast<float>(N));
  bar.setValue(0);
  Histogram h(kConditionedCapacity);
  int64_t share[5][6];
  for (int32_t r = 1; r <= N; ++r) {
    bar.setValue(static_cast<float>(r));
    int v[6];
    int64_t amount = 0;
    if (columnValues(s.ArchivioColonne[r], k, v)) {
      for (int c = 0; c < k; ++c)
        for (int i = 0; i < m; ++i) share[i][c] = kBinomial.c[v[c]][i + 1];
      for (int x = 0; x < subs.count; ++x) {
        int64_t rank = 0;
        for (int i = 0; i < m; ++i) rank += share[i][subs.items[x][i]];
        amount += cnt[static_cast<size_t>(rank)];
      }
    }
    h.add(amount);
  }
  GuaranteeGrid g = h.rows(N);
  bar.setValue(0);
  return g;
}

}  // namespace kp::systems
