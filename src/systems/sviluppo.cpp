#include "systems/sviluppo.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "systems/filtri.h"
#include "systems/subsets.h"

namespace kp::systems {

namespace {

// Prefixes at least this many levels above the columns' last number are tested for what they
// already decide; nearer the columns the test costs more than the columns it spares.
constexpr int kSettleBelow = 1;
const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up.";
// Two numbers are symmetric when they add up to this, parallel when they lie this far apart.
constexpr int kSymmetricSum = NumeriTotali + 1;
constexpr int kParallelGap = NumeriTotali / 2;

// What the conditions need to know of the first d numbers of a column, carried down the loops.
struct Prefix {
  int sum = 0, evens = 0, breaks = 0, minGap = 63, rising = 0, run = 1, longest = 1;
  int symmetric = 0, parallel = 0, fixed = 0, last = 0;
  uint32_t code6 = 0, code7 = 0, code14 = 0;
  uint64_t mask = 0, andCounts = 0, orCounts = 0;
  uint64_t mirror = 0;  // the symmetric partner of every number so far
  // Kinds (bit = relation position) every column below satisfies, and kinds not known yet.
  uint32_t sat = 0, open = 0;
};

// Columns of K numbers in lexicographic order of positions, one nested loop per position. Rel is
// the relation (any other value passes nothing). Upper prefixes drop whole subtrees the relation
// already rejects; the columns sharing their first K - 1 numbers are tested together, one bit
// per last number.
template <int K, int Rel>
class Enumeration {
 public:
  Enumeration(const FilterTables& t, SistemaCorrente& system, MessageService& m, Progress& b)
      : tables_(t), messages_(m), progress_(b), system_(system) {
    count_ = system_.NumeroPronostici;
    for (int p = 0; p < count_; ++p) prognostic_[p] = system_.Pronostico[p + 1];
    for (int p = 0; p < count_; ++p) prefixSums_[p + 1] = prefixSums_[p] + prognostic_[p];
    auto cumulate = [](const uint8_t* table, int size, uint16_t* cum) {
      cum[0] = 0;
      for (int v = 0; v < size; ++v) cum[v + 1] = static_cast<uint16_t>(cum[v] + table[v]);
    };
    cumulate(t.sums, 256, cumSums_);
    cumulate(t.evens, 8, cumEvens_);
    cumulate(t.breaks, 8, cumBreaks_);
    cumulate(t.distance, 64, cumDistance_);
    cumulate(t.consecutive, 8, cumConsecutive_);
    cumulate(t.symmetric, 8, cumSymmetric_);
    cumulate(t.parallel, 8, cumParallel_);
    cumulate(t.run, 8, cumRun_);
    for (int i = SlotSums; i <= SlotOr; ++i)
      if (t.active[i]) activeKinds_ |= 1u << i;
    for (int p = count_ - 1; p >= 0; --p)
      fromPosition_[p] = fromPosition_[p + 1] | (uint64_t{1} << prognostic_[p]);
    for (int v = 0; v < 256; ++v)
      if (t.sums[v]) sumBits_[v >> 6] |= uint64_t{1} << (v & 63);
    for (int g = 0; g < 64; ++g)
      if (t.distance[g]) distBits_ |= uint64_t{1} << g;
    for (int n = 1; n <= NumeriTotali; ++n) {
      const uint64_t bit = uint64_t{1} << n;
      ((n & 1) ? odd_ : even_) |= bit;
      block6_[(n - 1) / 6] |= bit;
      block7_[(n - 1) / 7] |= bit;
      block14_[(n - 1) / 14] |= bit;
      for (int g = 0; g < GroupTable::Capacity; ++g) {
        if ((t.andAdd[n] >> (3 * g)) & 1) andMembers_[g] |= bit;
        if ((t.orAdd[n] >> (3 * g)) & 1) orMembers_[g] |= bit;
      }
      fixedBy_[t.fixedMult[n]] |= bit;
    }
  }

  // False when the store filled up (after its message).
  bool run() {
    progress_.setMax(static_cast<float>(count_ - K + 1));
    total_ = system_.ColonneTotali;
    accepted_ = system_.ColonneCondizionate;
    Prefix root;
    root.open = activeKinds_;
    const bool complete = level<0>(root, 0);
    system_.ColonneTotali = static_cast<int32_t>(total_);
    system_.ColonneCondizionate = accepted_;
    return complete;
  }

 private:
  template <int D>
  bool level(const Prefix& prev, int from) {
    for (int p = from; p <= count_ - K + D; ++p) {
      if constexpr (D == 0) progress_.setValue(static_cast<float>(p + 1));
      const int n = prognostic_[p];
      positions_[D] = p;
      {
        Prefix s;
        s.fixed = prev.fixed + tables_.fixedMult[n];
        if (s.fixed < tables_.fixedUpTo[n]) {
          // A fixed number up to n is missing: no column below holds them all.
          total_ += binomial(count_ - 1 - p, K - D - 1);
          continue;
        }
        s.sum = prev.sum + n;
        s.evens = prev.evens + ((n & 1) == 0);
        if constexpr (D > 0) {
          const int gap = n - prev.last;
          s.breaks = prev.breaks + ((n ^ prev.last) & 1);
          s.minGap = gap < prev.minGap ? gap : prev.minGap;
          s.rising = prev.rising + (gap == 1);
          s.run = gap == 1 ? prev.run + 1 : 1;
          s.longest = s.run > prev.longest ? s.run : prev.longest;
          s.symmetric = prev.symmetric + static_cast<int>((prev.mask >> (kSymmetricSum - n)) & 1);
          s.parallel = prev.parallel +
                       (n > kParallelGap ? static_cast<int>((prev.mask >> (n - kParallelGap)) & 1)
                                         : 0);
        }
        s.code6 = prev.code6 + tables_.code6[n];
        s.code7 = prev.code7 + tables_.code7[n];
        s.code14 = prev.code14 + tables_.code14[n];
        s.mask = prev.mask | (uint64_t{1} << n);
        s.mirror = prev.mirror | (uint64_t{1} << (kSymmetricSum - n));
        s.andCounts = prev.andCounts + tables_.andAdd[n];
        s.orCounts = prev.orCounts + tables_.orAdd[n];
        s.last = n;
        s.open = prev.open;
        s.sat = prev.sat;
        if (D + kSettleBelow < K - 1 && !settle(s, p, K - D - 1)) {
          // The relation rejects every column below.
          total_ += binomial(count_ - 1 - p, K - D - 1);
          continue;
        }
        if constexpr (D + 2 == K) {
          if (!leaves(s, p + 1)) return false;
        } else {
          if (!level<D + 1>(s, p + 1)) return false;
        }
      }
    }
    return true;
  }

  // 1 when every value in lo..hi satisfies the kind, 0 when none does, -1 otherwise.
  static int rangeVerdict(const uint16_t* cum, int lo, int hi) {
    const int hits = cum[hi + 1] - cum[lo];
    return hits == 0 ? 0 : (hits == hi - lo + 1 ? 1 : -1);
  }

  // The same for groups: presence counts may still rise by up to r each.
  static int groupsVerdict(uint64_t counts, int groups, const uint8_t* allowed, int r, bool all) {
    int known = 0;
    for (int g = 0; g < groups; ++g) {
      const int c = static_cast<int>((counts >> (3 * g)) & 7);
      const unsigned range = ((1u << (r + 1)) - 1) << c;
      if ((range & allowed[g]) == 0) {
        ++known;
        if (all) return 0;
      } else if ((range & ~static_cast<unsigned>(allowed[g])) == 0) {
        ++known;
        if (!all) return 1;
      }
    }
    if (known < groups) return -1;
    return all ? 1 : 0;
  }

  // Settles what the prefix s (last number at position p, r numbers still to come) already
  // decides for every column below it; false when the relation rejects them all.
  bool settle(Prefix& s, int p, int r) const {
    if constexpr (Rel < RelAnd || Rel > RelNot) {
      return false;
    } else {
      uint32_t open = s.open, sat = s.sat, unsat = 0;
      auto apply = [&](int kind, int verdict) {
        if (verdict < 0) return;
        open &= ~(1u << kind);
        (verdict ? sat : unsat) |= 1u << kind;
      };
      auto bump = [](int v, int r, int cap) { return v + r < cap ? v + r : cap; };
      const FilterTables& t = tables_;
      if (open & (1u << SlotSums)) {
        const int lo = s.sum + prefixSums_[p + 1 + r] - prefixSums_[p + 1];
        const int hi = s.sum + prefixSums_[count_] - prefixSums_[count_ - r];
        apply(SlotSums, rangeVerdict(cumSums_, lo, hi > 255 ? 255 : hi));
      }
      if (open & (1u << SlotEvenOdd))
        apply(SlotEvenOdd, rangeVerdict(cumEvens_, s.evens, bump(s.evens, r, 7)));
      if (open & (1u << SlotBreaks))
        apply(SlotBreaks, rangeVerdict(cumBreaks_, s.breaks, bump(s.breaks, r, 7)));
      if (open & (1u << SlotDistance)) apply(SlotDistance, rangeVerdict(cumDistance_, 1, s.minGap));
      if (open & (1u << SlotConsecutivePairs))
        apply(SlotConsecutivePairs, rangeVerdict(cumConsecutive_, s.rising, bump(s.rising, r, 7)));
      if (open & (1u << SlotSimmetries))
        apply(SlotSimmetries, rangeVerdict(cumSymmetric_, s.symmetric, bump(s.symmetric, r, 7)));
      if (open & (1u << SlotParallelism))
        apply(SlotParallelism, rangeVerdict(cumParallel_, s.parallel, bump(s.parallel, r, 7)));
      if (open & (1u << SlotConsecutiveNum)) {
        const int top = s.run + r > s.longest ? s.run + r : s.longest;
        apply(SlotConsecutiveNum, rangeVerdict(cumRun_, s.longest, top < 7 ? top : 7));
      }
      if (open & (1u << SlotAnd))
        apply(SlotAnd, groupsVerdict(s.andCounts, t.andCount, t.andAllowed, r, true));
      if (open & (1u << SlotOr))
        apply(SlotOr, groupsVerdict(s.orCounts, t.orCount, t.orAllowed, r, false));
      s.open = open;
      s.sat = sat;
      if constexpr (Rel == RelAnd) {
        return unsat == 0;
      } else if constexpr (Rel == RelOr) {
        if (sat != 0) s.open = 0;  // every column below passes
        return sat != 0 || open != 0;
      } else if constexpr (Rel == RelXor) {
        if (sat != 0) return (sat & (sat - 1)) == 0;  // exactly one so far
        return open != 0;
      } else {
        return sat == 0;
      }
    }
  }

  // The columns prefix + n for every n at positions from..P-1, tested together: for each kind a
  // mask of the last numbers n that satisfy it, then the relation on the masks, so that only the
  // accepted columns cost a step each.
  bool leaves(const Prefix& s, int from) {
    const uint64_t cand = fromPosition_[from];
    const uint64_t all = ~uint64_t{0};
    // Table values are 0 or 1: masks without branches, whose outcome is data.
    auto pick = [](unsigned on, uint64_t m) { return (uint64_t{0} - on) & m; };
    const FilterTables& t = tables_;
    const int last = s.last;
    const uint64_t next = uint64_t{1} << (last + 1);  // the number right after the last
    uint64_t one = 0, two = 0, every = all;
    auto add = [&](uint64_t m) {
      two |= one & m;
      one |= m;
      every &= m;
    };
    const uint32_t open = s.open;
    if (open >> SlotSums & 1) add(window(sumBits_, static_cast<uint32_t>(s.sum)));
    if (open >> SlotEvenOdd & 1)
      add(pick(t.evens[s.evens], odd_) | pick(t.evens[s.evens + 1], even_));
    if (open >> SlotBreaks & 1) {
      // The numbers of the last one's parity.
      const uint64_t same = even_ ^ ((uint64_t{0} - static_cast<uint64_t>(last & 1)) & (odd_ ^ even_));
      add(pick(t.breaks[s.breaks], same) | pick(t.breaks[s.breaks + 1], ~same));
    }
    if (open >> SlotDistance & 1) {
      // Gaps below the smallest so far decide by themselves, the others leave it.
      const int g = s.minGap;
      const uint64_t below = (distBits_ & ((uint64_t{1} << g) - 1)) << last;
      const int edge = last + g;
      const uint64_t beyond = edge < 64 ? all << (edge & 63) : 0;
      add(below | pick(t.distance[g], beyond));
    }
    if (!worthGoingOn(one, two, every, cand)) return countOnly(from);
    if (open >> SlotConsecutivePairs & 1)
      add((pick(t.consecutive[s.rising], all) & ~next) | pick(t.consecutive[s.rising + 1], next));
    if (open >> SlotConsecutiveNum & 1) {
      const int grown = s.run + 1 > s.longest ? s.run + 1 : s.longest;
      add((pick(t.run[s.longest], all) & ~next) | pick(t.run[grown], next));
    }
    if (open >> SlotSimmetries & 1)
      add(pick(t.symmetric[s.symmetric], ~s.mirror) | pick(t.symmetric[s.symmetric + 1], s.mirror));
    if (open >> SlotParallelism & 1) {
      const uint64_t partner = s.mask << kParallelGap;
      add(pick(t.parallel[s.parallel], ~partner) | pick(t.parallel[s.parallel + 1], partner));
    }
    auto formula = [&](const std::vector<uint8_t>& table, uint32_t code, const uint64_t* blocks,
                       int count) {
      uint64_t m = 0;
      uint32_t w = 1;
      for (int b = 0; b < count; ++b, w *= 7) m |= pick(table[code + w], blocks[b]);
      return m;
    };
    if (!worthGoingOn(one, two, every, cand)) return countOnly(from);
    if (open >> SlotFormula6 & 1) add(formula(t.formula6, s.code6, block6_, 7));
    if (open >> SlotFormula7 & 1) add(formula(t.formula7, s.code7, block7_, 6));
    if (open >> SlotFormula14 & 1) add(formula(t.formula14, s.code14, block14_, 3));
    auto group = [](uint64_t counts, int g, uint8_t allowed, uint64_t members) {
      const int c = static_cast<int>((counts >> (3 * g)) & 7);
      return ((uint64_t{0} - (allowed >> c & 1u)) & ~members) |
             ((uint64_t{0} - (allowed >> (c + 1) & 1u)) & members);
    };
    if (open >> SlotAnd & 1) {
      uint64_t m = all;
      for (int g = 0; g < t.andCount; ++g) m &= group(s.andCounts, g, t.andAllowed[g], andMembers_[g]);
      add(m);
    }
    if (open >> SlotOr & 1) {
      uint64_t m = 0;
      for (int g = 0; g < t.orCount; ++g) m |= group(s.orCounts, g, t.orAllowed[g], orMembers_[g]);
      add(m);
    }

    uint64_t accepted;
    if constexpr (Rel == RelAnd) {
      accepted = every;
    } else if constexpr (Rel == RelOr) {
      accepted = s.sat != 0 ? all : one;
    } else if constexpr (Rel == RelXor) {
      accepted = s.sat != 0 ? ~one : one & ~two;
    } else if constexpr (Rel == RelNot) {
      accepted = ~one;
    } else {
      accepted = 0;
    }
    const int need = t.fixedNeed - s.fixed;
    accepted &= cand & (need >= 0 && need <= NumeriTotali ? fixedBy_[need] : 0);

    // The prognostic numbers are distinct: P - from columns end here.
    const int columns = count_ - from;
    if (K != 6 || accepted_ + columns <= CapacitaArchivio) {
      total_ += columns;
      for (uint64_t m = accepted; m != 0; m &= m - 1) store(s, __builtin_ctzll(m));
      return true;
    }
    // The store fills among these columns: count them one by one up to the one that does not fit.
    for (uint64_t m = cand; m != 0; m &= m - 1) {
      const int n = __builtin_ctzll(m);
      ++total_;
      if (!((accepted >> n) & 1)) continue;
      if (accepted_ >= CapacitaArchivio) {
        messages_.show(kStoreFull, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
      }
      store(s, n);
    }
    return true;
  }

  // False when the kinds tested so far already make the relation reject every column here.
  static bool worthGoingOn(uint64_t one, uint64_t two, uint64_t every, uint64_t cand) {
    if constexpr (Rel == RelAnd) return (every & cand) != 0;
    else if constexpr (Rel == RelXor) return (two & cand) != cand;
    else if constexpr (Rel == RelNot) return (one & cand) != cand;
    else return true;
  }

  // No column ending here is accepted: they are only counted.
  bool countOnly(int from) {
    total_ += count_ - from;
    return true;
  }

  void store(const Prefix&, int n) {
    Colonna& r = system_.ArchivioColonne[++accepted_];
    for (int j = 0; j < K - 1; ++j)
      r.Numeri[j + 1] = static_cast<int16_t>(prognostic_[positions_[j]]);
    r.Numeri[K] = static_cast<int16_t>(n);
    r.Finale = Vero;
  }

  static uint64_t window(const uint64_t* bits, uint32_t r) {
    const uint32_t w = r >> 6, sh = r & 63;
    return (bits[w] >> sh) | ((bits[w + 1] << 1) << (63 - sh));
  }

  const FilterTables& tables_;
  MessageService& messages_;
  Progress& progress_;
  SistemaCorrente& system_;
  int count_ = 0;                          // P
  int prognostic_[NumeriTotali] = {};      // Pronostico, 0-based positions
  int prefixSums_[NumeriTotali + 1] = {};  // sums of the first i prognostic numbers
  uint16_t cumSums_[257], cumEvens_[9], cumBreaks_[9], cumDistance_[65], cumConsecutive_[9],
      cumSymmetric_[9], cumParallel_[9], cumRun_[9];  // satisfied values below v
  uint32_t activeKinds_ = 0;                // bit = relation slot, Fixed aside
  uint64_t fromPosition_[NumeriTotali + 1] = {};  // the numbers at positions i..P-1
  uint64_t sumBits_[6] = {};   // bit v: sums v satisfy the kind
  uint64_t distBits_ = 0;      // bit g: smallest gap g satisfies the kind
  uint64_t odd_ = 0, even_ = 0;
  uint64_t block6_[7] = {}, block7_[6] = {}, block14_[3] = {};  // numbers in each block
  uint64_t andMembers_[GroupTable::Capacity] = {}, orMembers_[GroupTable::Capacity] = {};
  uint64_t fixedBy_[NumeriTotali + 1] = {};  // numbers n with fixedMult[n] == i
  int positions_[K] = {};
  int64_t total_ = 0;
  int32_t accepted_ = 0;
};

// One member of the family `inCoppie` .. `inSestine`: the columns of K numbers with the
// conditions in force. False when the store filled up.
template <int K>
bool enumerate(SistemaCorrente& system, const Condizioni& conditions, MessageService& messages,
               Progress& progress) {
  // Built per call (a few hundred KB at most for the formula tables), never per column.
  const auto tables = std::make_unique<FilterTables>();
  buildFilterTables(*tables, conditions, K);
  switch (conditions.RelazioneCondizioni) {
    case RelAnd: return Enumeration<K, RelAnd>(*tables, system, messages, progress).run();
    case RelOr: return Enumeration<K, RelOr>(*tables, system, messages, progress).run();
    case RelXor: return Enumeration<K, RelXor>(*tables, system, messages, progress).run();
    case RelNot: return Enumeration<K, RelNot>(*tables, system, messages, progress).run();
    default: return Enumeration<K, -1>(*tables, system, messages, progress).run();
  }
}

// rank[m][n]: what number n adds to the rank of a T-subset (over the prognostic positions) as its
// m-th element (0-based, ascending). With p its 1-based position, the share is C(P - p, T - m):
// the subsets' ranks fill 0..C(P, T)-1, and the first numbers, which change slowest in store
// order, carry the large shares, so the subsets of neighbouring columns sit close in the table.
struct SubsetRanks {
  uint32_t rank[6][64] = {};
  SubsetRanks(const SistemaCorrente& s, int P, int T) {
    for (int p = 1; p <= s.NumeroPronostici; ++p)
      for (int m = 0; m < T; ++m)
        rank[m][s.Pronostico[p] & 63] = static_cast<uint32_t>(binomial(P - p, T - m));
  }
};

bool marked(const uint64_t* bits, uint32_t r) { return (bits[r >> 6] >> (r & 63)) & 1; }
void mark(uint64_t* bits, uint32_t r) { bits[r >> 6] |= uint64_t{1} << (r & 63); }

// The R-subsets of the indices 0..N-1, in lexicographic order.
template <int N, int R>
struct IndexSubsets {
  static constexpr int count = static_cast<int>(kBinomial.c[N][R]);
  int idx[count > 0 ? count : 1][R > 0 ? R : 1] = {};
  constexpr IndexSubsets() {
    if constexpr (R > 0 && count > 0) {
      int cur[R] = {};
      for (int j = 0; j < R; ++j) cur[j] = j;
      for (int q = 0; q < count; ++q) {
        for (int j = 0; j < R; ++j) idx[q][j] = cur[j];
        int j = R - 1;
        while (j >= 0 && cur[j] == N - R + j) --j;
        if (j < 0) break;
        ++cur[j];
        for (int i = j + 1; i < R; ++i) cur[i] = cur[i - 1] + 1;
      }
    }
  }
};

// Greedy reduction of records 1..N with t = T. A column's T-subsets are those inside its first
// K - 1 numbers ("head" subsets) and those made of T - 1 of them and its last number. Columns in
// a row sharing their first K - 1 numbers (runs, as the enumeration stores them) share the head
// subsets: once they are marked, the rest of the run drops without further look-ups, and since
// a kept column marks them, a run keeps at most one column. Any store order gives the same flags;
// only the speed depends on it.
//
// The store is walked in chunks: a first sweep raises the bar record by record, notes the runs and
// the records final on entry, and clears every flag; then each complete run is decided and only
// its kept column gets its flag back.
template <int K, int T>
void reduce(Colonna* a, int32_t N, const SubsetRanks& sr, uint64_t* bits, int32_t& finals,
            Progress& barra) {
  static constexpr IndexSubsets<K - 1, T> head{};
  static constexpr IndexSubsets<K - 1, T - 1> tail{};
  constexpr int nHead = IndexSubsets<K - 1, T>::count;
  constexpr int nTail = IndexSubsets<K - 1, T - 1>::count;
  static_assert(nHead > 0 && nTail > 0);
  constexpr int32_t kChunk = 2048;
  // Whether two records' first K - 1 numbers differ, without a branch: runs end unpredictably.
  auto differs = [](const Colonna& x, const Colonna& y) {
    constexpr size_t low = K - 1 < 4 ? K - 1 : 4, high = K - 1 - low;
    uint64_t xl = 0, yl = 0, xh = 0, yh = 0;
    std::memcpy(&xl, &x.Numeri[1], low * sizeof(int16_t));
    std::memcpy(&yl, &y.Numeri[1], low * sizeof(int16_t));
    if constexpr (high > 0) {
      std::memcpy(&xh, &x.Numeri[1 + low], high * sizeof(int16_t));
      std::memcpy(&yh, &y.Numeri[1 + low], high * sizeof(int16_t));
    }
    return static_cast<int>(((xl ^ yl) | (xh ^ yh)) != 0);
  };

  std::vector<uint64_t> entry(static_cast<size_t>(N) / 64 + 1, 0);  // final on entry
  auto wasFinal = [&](int32_t r) { return (entry[r >> 6] >> (r & 63)) & 1; };

  auto decide = [&](int32_t from, int32_t to) {
    const int16_t* key = &a[from].Numeri[1];
    uint32_t headRank[nHead];
    bool closed = false;
    for (int q = 0; q < nHead; ++q) {
      uint32_t r = 0;
      for (int j = 0; j < T; ++j) r += sr.rank[j][key[head.idx[q][j]] & 63];
      headRank[q] = r;
      closed |= marked(bits, r);
    }
    if (closed) return;
    uint32_t tailRank[nTail];  // without the last number's share
    for (int q = 0; q < nTail; ++q) {
      uint32_t r = 0;
      for (int j = 0; j < T - 1; ++j) r += sr.rank[j][key[tail.idx[q][j]] & 63];
      tailRank[q] = r;
    }
    for (int32_t c = from; c < to; ++c) {
      if (!wasFinal(c)) continue;
      const uint32_t last = sr.rank[T - 1][a[c].Numeri[K] & 63];
      bool dropped = false;
      for (int q = 0; q < nTail; ++q) dropped |= marked(bits, tailRank[q] + last);
      if (dropped) continue;
      a[c].Finale = Vero;
      ++finals;
      for (int q = 0; q < nHead; ++q) mark(bits, headRank[q]);
      for (int q = 0; q < nTail; ++q) mark(bits, tailRank[q] + last);
      return;  // its head subsets are marked now: the rest of the run drops
    }
  };

  int32_t starts[kChunk];
  int32_t pending = 1;  // first record of the run not decided yet
  for (int32_t c0 = 1; c0 <= N; c0 += kChunk) {
    const int32_t c1 = N + 1 - c0 < kChunk ? N + 1 : c0 + kChunk;
    int m = 0;
    for (int32_t c = c0; c < c1; ++c) {
      barra.setValue(static_cast<float>(c));
      Colonna& col = a[c];
      starts[m] = c;
      m += differs(col, a[c - 1]);
      entry[c >> 6] |= static_cast<uint64_t>(col.Finale != 0) << (c & 63);
      col.Finale = Falso;
    }
    for (int i = 0; i < m; ++i) {
      if (starts[i] > pending) decide(pending, starts[i]);
      pending = starts[i];
    }
  }
  if (N >= 1) decide(pending, N + 1);
}

template <int K, int... Ts>
void reduceK(int t, Colonna* a, int32_t N, const SubsetRanks& sr, uint64_t* bits,
             int32_t& finals, Progress& barra) {
  ((t == Ts ? reduce<K, Ts>(a, N, sr, bits, finals, barra) : void()), ...);
}

}  // namespace

// Greedy in store order: a column survives when it shares fewer than t numbers with every column
// kept before it, that is when none of its t-subsets belongs to a kept column. The t-subsets of
// kept columns are marked in a bit table ranked over the prognostic positions. The stored
// columns are those the enumeration just wrote from Pronostico.
ReductionResult Riduzione(SistemaCorrente& s, int k, Progress& barra) {
  const int t = k - reduction(s.TipoSistema);
  const int32_t N = s.ColonneCondizionate;
  barra.setMax(static_cast<float>(N));
  s.ColonneFinali = 0;
  if (k >= MinDimensione && k <= MaxDimensione && t >= 1 && t < k && N >= 0 &&
      N <= CapacitaArchivio) {
    const int P = s.NumeroPronostici > k ? s.NumeroPronostici : k;
    const SubsetRanks sr(s, P, t);
    std::vector<uint64_t> bits(static_cast<size_t>(binomial(P, t) / 64 + 1), 0);
    int32_t finals = 0;
    Colonna* a = s.ArchivioColonne.data();
    switch (k) {
      case 2: reduceK<2, 1>(t, a, N, sr, bits.data(), finals, barra); break;
      case 3: reduceK<3, 1, 2>(t, a, N, sr, bits.data(), finals, barra); break;
      case 4: reduceK<4, 1, 2, 3>(t, a, N, sr, bits.data(), finals, barra); break;
      case 5: reduceK<5, 1, 2, 3, 4>(t, a, N, sr, bits.data(), finals, barra); break;
      default: reduceK<6, 1, 2, 3, 4, 5>(t, a, N, sr, bits.data(), finals, barra); break;
    }
    s.ColonneFinali = finals;
  }
  barra.setValue(0);
  return {s.ColonneFinali, std::to_string(s.ColonneFinali)};
}

ConditionedResult SviluppaSistema(const ConditionedRequest& req, SystemState& state,
                                  MessageService& messages, Progress& barra) {
  ConditionedResult result;  // the three labels start empty
  const int k = req.k;
  if (k < MinDimensione || k > MaxDimensione) return result;  // the window offers only 2..6
  state.observer().closeColumnView();

  SistemaCorrente& s = state.current();
  Condizioni& c = state.conditions();
  AggiornaFlag(c, req.On);
  if (c.NumeriFissi.active != 0) RecuperaFissi(c);

  s.NumeroPronostici = 0;
  for (int n = 1; n <= NumeriTotali; ++n)
    if (c.NumeriScelti[n] == 1) s.Pronostico[++s.NumeroPronostici] = static_cast<int16_t>(n);

  auto refuse = [&](BuildStatus status, std::string text, MsgIcon icon) {
    messages.show(text, icon, MsgButtons::Ok);
    result.status = status;
    result.message = std::move(text);
    return result;
  };
  if (s.NumeroPronostici <= k)
    return refuse(BuildStatus::TooFewNumbers,
                  "At least " + std::to_string(k + 1) +
                      " prognostics are needed for development in " + req.NomeSviluppo,
                  MsgIcon::Information);
  // Only the five kinds the type combo lists, and only those the size allows: what is built can
  // be saved and opened again. A missing choice (-1) is refused the same way.
  if (req.TipoSviluppo < 0 || req.TipoSviluppo >= k || req.TipoSviluppo >= KindsOfDevelopment)
    return refuse(BuildStatus::NotCompatible,
                  "The development in " + req.NomeSviluppo +
                      " is not compatible with the entered guarantee",
                  MsgIcon::Exclamation);

  s.ColonneTotali = 0;
  s.ColonneCondizionate = 0;
  s.ColonneFinali = 0;
  s.TipoSistema = static_cast<SystemKind>(req.TipoSviluppo);
  c.RelazioneCondizioni = static_cast<int16_t>(req.Relazione);
  // The new system keeps the conditions as they are now; later edits are the builder's alone.
  s.conditions = static_cast<const ConditionTables&>(c);

  bool complete = true;
  switch (k) {
    case 2: complete = enumerate<2>(s, c, messages, barra); break;
    case 3: complete = enumerate<3>(s, c, messages, barra); break;
    case 4: complete = enumerate<4>(s, c, messages, barra); break;
    case 5: complete = enumerate<5>(s, c, messages, barra); break;
    default: complete = enumerate<6>(s, c, messages, barra); break;
  }
  result.status = complete ? BuildStatus::Built : BuildStatus::StoreFull;
  if (!complete) result.message = kStoreFull;

  result.LabTotali = std::to_string(s.ColonneTotali);
  result.LabCondizionate = std::to_string(s.ColonneCondizionate);
  if (reduction(s.TipoSistema) > 0 && s.ColonneCondizionate > 0)
    result.LabRidotte = Riduzione(s, k, barra).LabRidotte;

  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroRecordColonne = s.ColonneCondizionate;
  barra.setValue(0);
  state.observer().AbilitaComandiSistema();
  result.ColonneTotali = s.ColonneTotali;
  result.ColonneCondizionate = s.ColonneCondizionate;
  result.ColonneFinali = s.ColonneFinali;
  return result;
}

}  // namespace kp::systems
