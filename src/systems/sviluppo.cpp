#include "systems/sviluppo.h"

#include <string>

#include <cstdint>
#include <cstring>
#include <vector>

#include "systems/filtri.h"
#include "systems/sistema_corrente.h"
#include "systems/subsets.h"

namespace kp::systems {

namespace {

const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up.";

// What the conditions need to know of the first d numbers of a column, carried down the loops.
struct Prefix {
  int sum = 0, evens = 0, breaks = 0, minGap = 63, rising = 0, run = 1, longest = 1;
  int symmetric = 0, parallel = 0, fixed = 0, last = 0;
  uint32_t code6 = 0, code7 = 0, code14 = 0;
  uint64_t mask = 0, andCounts = 0, orCounts = 0;
};

// Columns of K numbers in lexicographic order of positions, one nested loop per position. Rel is
// the relation (any other value passes nothing); a column's kinds are tested only until the
// relation's answer is known.
template <int K, int Rel>
class Enumeration {
 public:
  Enumeration(const FilterTables& t, MessageService& m, Progress& b)
      : t_(t), messages_(m), barra_(b), s_(sistemaCorrente()) {
    P_ = s_.NumeroPronostici;
    for (int p = 0; p < P_; ++p) prog_[p] = s_.Pronostico[p + 1];
  }

  void run() {
    barra_.setMax(static_cast<float>(P_ - K + 1));
    total_ = s_.ColonneTotali;
    accepted_ = s_.ColonneCondizionate;
    level<0>(Prefix{}, 0);
    s_.ColonneTotali = static_cast<int32_t>(total_);
    s_.ColonneCondizionate = accepted_;
  }

 private:
  template <int D>
  bool level(const Prefix& prev, int from) {
    for (int p = from; p <= P_ - K + D; ++p) {
      if constexpr (D == 0) barra_.setValue(static_cast<float>(p + 1));
      const int n = prog_[p];
      pos_[D] = p;
      if constexpr (D + 1 == K) {
        if (!leaf(prev, n)) return false;
      } else {
        Prefix s;
        s.fixed = prev.fixed + t_.fixedMult[n];
        if (s.fixed < t_.fixedUpTo[n]) {
          // A fixed number up to n is missing: no column below holds them all.
          total_ += binomial(P_ - 1 - p, K - D - 1);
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
          s.symmetric = prev.symmetric + static_cast<int>((prev.mask >> (43 - n)) & 1);
          s.parallel = prev.parallel + (n > 21 ? static_cast<int>((prev.mask >> (n - 21)) & 1) : 0);
        }
        s.code6 = prev.code6 + t_.code6[n];
        s.code7 = prev.code7 + t_.code7[n];
        s.code14 = prev.code14 + t_.code14[n];
        s.mask = prev.mask | (uint64_t{1} << n);
        s.andCounts = prev.andCounts + t_.andAdd[n];
        s.orCounts = prev.orCounts + t_.orAdd[n];
        s.last = n;
        if (!level<D + 1>(s, p + 1)) return false;
      }
    }
    return true;
  }

  static bool groupOk(uint64_t counts, int g, uint8_t allowed) {
    return (allowed >> ((counts >> (3 * g)) & 7)) & 1;
  }

  // The relation's answer for the column prev + n.
  bool accepts(const Prefix& prev, int n) const {
    if constexpr (Rel < RelAnd || Rel > RelNot) {
      return false;
    } else {
      int satisfied = 0;
      int verdict = -1;  // -1 not known yet
      auto step = [&](bool ok) {
        if constexpr (Rel == RelAnd) {
          if (!ok) verdict = 0;
        } else if constexpr (Rel == RelOr) {
          if (ok) verdict = 1;
        } else if constexpr (Rel == RelXor) {
          if (ok && ++satisfied == 2) verdict = 0;
        } else {
          if (ok) verdict = 0;
        }
        return verdict >= 0;
      };
      const FilterTables& t = t_;
      const int gap = n - prev.last;
      if (t.active[PosSomme] && step(t.sums[prev.sum + n])) return verdict;
      if (t.active[PosPariDispari] && step(t.evens[prev.evens + ((n & 1) == 0)])) return verdict;
      if (t.active[PosInterruzioni] && step(t.breaks[prev.breaks + ((n ^ prev.last) & 1)]))
        return verdict;
      if (t.active[PosDistanza] && step(t.distance[gap < prev.minGap ? gap : prev.minGap]))
        return verdict;
      if (t.active[PosConsecutivi] && step(t.consecutive[prev.rising + (gap == 1)])) return verdict;
      if (t.active[PosNumCons]) {
        const int run = gap == 1 ? prev.run + 1 : 1;
        if (step(t.run[run > prev.longest ? run : prev.longest])) return verdict;
      }
      if (t.active[PosSimmetrie] &&
          step(t.symmetric[prev.symmetric + static_cast<int>((prev.mask >> (43 - n)) & 1)]))
        return verdict;
      if (t.active[PosParalleli] &&
          step(t.parallel[prev.parallel +
                          (n > 21 ? static_cast<int>((prev.mask >> (n - 21)) & 1) : 0)]))
        return verdict;
      if (t.formula14On && step(t.formula14[prev.code14 + t.code14[n]])) return verdict;
      if (t.formula7On && step(t.formula7[prev.code7 + t.code7[n]])) return verdict;
      if (t.formula6On && step(t.formula6[prev.code6 + t.code6[n]])) return verdict;
      if (t.andOn) {
        const uint64_t counts = prev.andCounts + t.andAdd[n];
        bool ok = true;
        for (int g = 0; g < t.andCount && ok; ++g) ok = groupOk(counts, g, t.andAllowed[g]);
        if (step(ok)) return verdict;
      }
      if (t.orOn) {
        const uint64_t counts = prev.orCounts + t.orAdd[n];
        bool ok = false;
        for (int g = 0; g < t.orCount && !ok; ++g) ok = groupOk(counts, g, t.orAllowed[g]);
        if (step(ok)) return verdict;
      }
      if constexpr (Rel == RelOr) return false;
      else if constexpr (Rel == RelXor) return satisfied == 1;
      else return true;
    }
  }

  bool leaf(const Prefix& prev, int n) {
    ++total_;
    if (prev.fixed + t_.fixedMult[n] != t_.fixedNeed || !accepts(prev, n)) return true;
    if (K == 6 && accepted_ >= CapacitaArchivio) {
      messages_.show(kStoreFull, MsgIcon::Exclamation, MsgButtons::Ok);
      return false;
    }
    Colonna& r = s_.ArchivioColonne[++accepted_];
    for (int j = 0; j < K - 1; ++j) r.Numeri[j + 1] = static_cast<int16_t>(prog_[pos_[j]]);
    r.Numeri[K] = static_cast<int16_t>(n);
    r.Finale = Vero;
    return true;
  }

  const FilterTables& t_;
  MessageService& messages_;
  Progress& barra_;
  SistemaCorrente& s_;
  int P_ = 0;
  int prog_[42] = {};
  int pos_[K] = {};
  int64_t total_ = 0;
  int32_t accepted_ = 0;
};

template <int K>
void enumerate(MessageService& messages, Progress& barra) {
  // Built per call (a few hundred KB at most for the formula tables), never per column.
  static FilterTables tables;
  buildFilterTables(tables, K);
  switch (condizioni().RelazioneCondizioni) {
    case RelAnd: Enumeration<K, RelAnd>(tables, messages, barra).run(); break;
    case RelOr: Enumeration<K, RelOr>(tables, messages, barra).run(); break;
    case RelXor: Enumeration<K, RelXor>(tables, messages, barra).run(); break;
    case RelNot: Enumeration<K, RelNot>(tables, messages, barra).run(); break;
    default: Enumeration<K, -1>(tables, messages, barra).run(); break;
  }
}

}  // namespace

void inCoppie(MessageService& m, Progress& b) { enumerate<2>(m, b); }
void inTerzine(MessageService& m, Progress& b) { enumerate<3>(m, b); }
void inQuartine(MessageService& m, Progress& b) { enumerate<4>(m, b); }
void inCinquine(MessageService& m, Progress& b) { enumerate<5>(m, b); }
void inSestine(MessageService& m, Progress& b) { enumerate<6>(m, b); }

namespace {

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
std::string Riduzione(Progress& barra) {
  SistemaCorrente& s = sistemaCorrente();
  const int k = s.DimensioneSviluppo;
  const int t = k - s.TipoSistema;
  const int32_t N = s.ColonneCondizionate;
  barra.setMax(static_cast<float>(N));
  s.ColonneFinali = 0;
  if (k >= 2 && k <= 6 && t >= 1 && t < k) {
    const int P = s.NumeroPronostici > k ? s.NumeroPronostici : k;
    const SubsetRanks sr(s, P, t);
    std::vector<uint64_t> bits(static_cast<size_t>(binomial(P, t) / 64 + 1), 0);
    int32_t finals = 0;
    Colonna* a = s.ArchivioColonne;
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
  return std::to_string(s.ColonneFinali);
}

EtichetteColonne SviluppaSistema(const RichiestaSviluppo& req, MessageService& messages,
                                 Progress& barra) {
  EtichetteColonne labels;  // step 1: all three empty
  if (req.chiudiColonne) req.chiudiColonne();
  const int k = req.k;
  if (k < 2 || k > 6) return labels;  // the window offers only 2..6

  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = condizioni();
  s.DimensioneSviluppo = static_cast<int16_t>(k);
  AggiornaFlag(req.On);
  if (c.NumeriFissi.Flag != 0) RecuperaFissi();

  s.NumeroPronostici = 0;
  for (int n = 1; n <= 42; ++n)
    if (c.NumeriScelti[n] == 1) s.Pronostico[++s.NumeroPronostici] = static_cast<int16_t>(n);

  if (s.NumeroPronostici <= k) {
    messages.show("At least " + std::to_string(k + 1) +
                      " prognostics are needed for development in " + req.NomeSviluppo,
                  MsgIcon::Information, MsgButtons::Ok);
    return labels;
  }
  // A missing type (-1) is refused too: a conditioned system always has a type 0..k-1.
  if (req.TipoSviluppo >= k || req.TipoSviluppo < 0) {
    messages.show("The development in " + req.NomeSviluppo +
                      " is not compatible with the entered guarantee",
                  MsgIcon::Exclamation, MsgButtons::Ok);
    return labels;
  }

  s.ColonneTotali = 0;
  s.ColonneCondizionate = 0;
  s.ColonneFinali = 0;
  s.TipoSistema = static_cast<int16_t>(req.TipoSviluppo);
  c.RelazioneCondizioni = static_cast<int16_t>(req.Relazione);

  switch (k) {
    case 2: inCoppie(messages, barra); break;
    case 3: inTerzine(messages, barra); break;
    case 4: inQuartine(messages, barra); break;
    case 5: inCinquine(messages, barra); break;
    default: inSestine(messages, barra); break;
  }

  labels.LabTotali = std::to_string(s.ColonneTotali);
  labels.LabCondizionate = std::to_string(s.ColonneCondizionate);
  if (s.TipoSistema > 0 && s.ColonneCondizionate > 0) labels.LabRidotte = Riduzione(barra);

  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroRecordColonne = s.ColonneCondizionate;
  s.SistemaOrtogonale = 0;
  barra.setValue(0);
  AbilitaComandiSistema();
  return labels;
}

}  // namespace kp::systems
