#include "systems/sviluppo.h"

#include <string>

#include <cstdint>
#include <vector>

#include "systems/filtri.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

namespace {

const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up.";

int64_t binomial(int n, int r);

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

int64_t binomial(int n, int r) {
  if (r < 0 || r > n) return 0;
  int64_t v = 1;
  for (int i = 1; i <= r; ++i) v = v * (n - r + i) / i;
  return v;
}

}  // namespace

void inCoppie(MessageService& m, Progress& b) { enumerate<2>(m, b); }
void inTerzine(MessageService& m, Progress& b) { enumerate<3>(m, b); }
void inQuartine(MessageService& m, Progress& b) { enumerate<4>(m, b); }
void inCinquine(MessageService& m, Progress& b) { enumerate<5>(m, b); }
void inSestine(MessageService& m, Progress& b) { enumerate<6>(m, b); }

namespace {

// rank[m][n]: what number n adds to the rank of a subset (over the prognostic positions) as its
// m-th element (0-based); a subset's rank is the sum over its elements.
struct SubsetRanks {
  uint32_t rank[6][64] = {};
  explicit SubsetRanks(const SistemaCorrente& s) {
    for (int p = 1; p <= s.NumeroPronostici; ++p)
      for (int m = 0; m < 6; ++m)
        rank[m][s.Pronostico[p] & 63] = static_cast<uint32_t>(binomial(p - 1, m + 1));
  }
};

bool marked(const std::vector<uint64_t>& bits, uint32_t r) { return (bits[r >> 6] >> (r & 63)) & 1; }
void mark(std::vector<uint64_t>& bits, uint32_t r) { bits[r >> 6] |= uint64_t{1} << (r & 63); }

// t = K - 1: the K subsets leaving out one number each, ranked from prefix and suffix sums.
template <int K>
void reduceAllButOne(Colonna* a, int32_t N, const SubsetRanks& sr, std::vector<uint64_t>& bits,
                     int32_t& finals, Progress& barra) {
  for (int32_t c = 1; c <= N; ++c) {
    barra.setValue(static_cast<float>(c));
    Colonna& col = a[c];
    if (col.Finale == 0) continue;
    uint32_t prefix[K + 1], suffix[K + 1];
    prefix[0] = 0;
    for (int j = 0; j < K - 1; ++j) prefix[j + 1] = prefix[j] + sr.rank[j][col.Numeri[j + 1] & 63];
    // Neighbours in store order often share their first K - 1 numbers: try that subset first.
    if (marked(bits, prefix[K - 1])) {
      col.Finale = Falso;
      continue;
    }
    suffix[K] = 0;
    prefix[K] = prefix[K - 1] + sr.rank[K - 1][col.Numeri[K] & 63];
    for (int j = K - 1; j >= 1; --j) suffix[j] = suffix[j + 1] + sr.rank[j - 1][col.Numeri[j + 1] & 63];
    uint32_t ranks[K];
    bool dropped = false;
    for (int i = 0; i < K; ++i) {
      ranks[i] = prefix[i] + (i + 1 < K ? suffix[i + 1] : 0);
      dropped |= marked(bits, ranks[i]);
    }
    if (dropped) {
      col.Finale = Falso;
      continue;
    }
    ++finals;
    for (int i = 0; i < K; ++i) mark(bits, ranks[i]);
  }
}

void reduceAny(Colonna* a, int32_t N, int k, int t, const SubsetRanks& sr,
               std::vector<uint64_t>& bits, int32_t& finals, Progress& barra) {
  // The t-subsets of k indices, in lexicographic order.
  int subsets[20][5] = {};
  int nsub = 0;
  int idx[5];
  for (int j = 0; j < t; ++j) idx[j] = j;
  while (true) {
    for (int j = 0; j < t; ++j) subsets[nsub][j] = idx[j];
    ++nsub;
    int j = t - 1;
    while (j >= 0 && idx[j] == k - t + j) --j;
    if (j < 0) break;
    ++idx[j];
    for (int i = j + 1; i < t; ++i) idx[i] = idx[i - 1] + 1;
  }
  for (int32_t c = 1; c <= N; ++c) {
    barra.setValue(static_cast<float>(c));
    Colonna& col = a[c];
    if (col.Finale == 0) continue;
    uint32_t ranks[20];
    bool dropped = false;
    for (int q = 0; q < nsub && !dropped; ++q) {
      uint32_t r = 0;
      for (int j = 0; j < t; ++j) r += sr.rank[j][col.Numeri[subsets[q][j] + 1] & 63];
      ranks[q] = r;
      dropped = marked(bits, r);
    }
    if (dropped) {
      col.Finale = Falso;
      continue;
    }
    ++finals;
    for (int q = 0; q < nsub; ++q) mark(bits, ranks[q]);
  }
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
    const SubsetRanks sr(s);
    const int P = s.NumeroPronostici > k ? s.NumeroPronostici : k;
    std::vector<uint64_t> bits(static_cast<size_t>(binomial(P, t) / 64 + 1), 0);
    int32_t finals = 0;
    Colonna* a = s.ArchivioColonne;
    if (t == k - 1) {
      switch (k) {
        case 2: reduceAllButOne<2>(a, N, sr, bits, finals, barra); break;
        case 3: reduceAllButOne<3>(a, N, sr, bits, finals, barra); break;
        case 4: reduceAllButOne<4>(a, N, sr, bits, finals, barra); break;
        case 5: reduceAllButOne<5>(a, N, sr, bits, finals, barra); break;
        default: reduceAllButOne<6>(a, N, sr, bits, finals, barra); break;
      }
    } else {
      reduceAny(a, N, k, t, sr, bits, finals, barra);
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
