#include "systems/sviluppo.h"

#include <string>

#include <cstdint>
#include <vector>

#include "systems/filtri.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

namespace {

const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up.";

// What the conditions need to know of the first d numbers of a column, carried down the loops.
struct Prefix {
  int sum = 0, evens = 0, breaks = 0, minGap = 64, rising = 0, run = 1, longest = 1;
  int symmetric = 0, parallel = 0, fixed = 0, last = 0;
  uint32_t code6 = 0, code7 = 0, code14 = 0;
  uint64_t mask = 0;
};

// Columns of K numbers in lexicographic order of positions, one nested loop per position.
template <int K>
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
    s_.ColonneTotali = total_;
    s_.ColonneCondizionate = accepted_;
    // Leave the last column's positions where the position walk leaves them.
    for (int j = 1; j <= K; ++j) condizioni().PosizioniColonna[j] = static_cast<int16_t>(pos_[j - 1] + 1);
  }

 private:
  template <int D>
  bool level(const Prefix& prev, int from) {
    for (int p = from; p <= P_ - K + D; ++p) {
      if constexpr (D == 0) barra_.setValue(static_cast<float>(p + 1));
      const int n = prog_[p];
      Prefix s;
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
      s.fixed = prev.fixed + t_.fixedMult[n];
      s.code6 = prev.code6 + t_.code6[n];
      s.code7 = prev.code7 + t_.code7[n];
      s.code14 = prev.code14 + t_.code14[n];
      s.mask = prev.mask | (uint64_t{1} << n);
      s.last = n;
      pos_[D] = p;
      if constexpr (D + 1 == K) {
        if (!leaf(s)) return false;
      } else {
        if (!level<D + 1>(s, p + 1)) return false;
      }
    }
    return true;
  }

  static bool groupOk(uint64_t mask, uint64_t group, uint8_t allowed) {
    return (allowed >> __builtin_popcountll(mask & group)) & 1;
  }

  bool leaf(const Prefix& s) {
    ++total_;
    int a = t_.sums[s.sum] + t_.evens[s.evens] + t_.breaks[s.breaks] + t_.distance[s.minGap] +
            t_.consecutive[s.rising] + t_.symmetric[s.symmetric] + t_.parallel[s.parallel] +
            t_.run[s.longest];
    if (t_.formula6On) a += t_.formula6[s.code6];
    if (t_.formula7On) a += t_.formula7[s.code7];
    if (t_.formula14On) a += t_.formula14[s.code14];
    if (t_.andOn) {
      bool ok = true;
      for (int g = 0; g < t_.andCount && ok; ++g) ok = groupOk(s.mask, t_.andMask[g], t_.andAllowed[g]);
      a += ok;
    }
    if (t_.orOn) {
      bool ok = false;
      for (int g = 0; g < t_.orCount && !ok; ++g) ok = groupOk(s.mask, t_.orMask[g], t_.orAllowed[g]);
      a += ok;
    }
    if (s.fixed != t_.fixedNeed || !t_.relation[a]) return true;
    if (K == 6 && accepted_ >= CapacitaArchivio) {
      messages_.show(kStoreFull, MsgIcon::Exclamation, MsgButtons::Ok);
      return false;
    }
    Colonna& r = s_.ArchivioColonne[++accepted_];
    for (int j = 0; j < K; ++j) r.Numeri[j + 1] = static_cast<int16_t>(prog_[pos_[j]]);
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
  int32_t total_ = 0, accepted_ = 0;
};

template <int K>
void enumerate(MessageService& messages, Progress& barra) {
  // Built per call (a few hundred KB at most for the formula tables), never per column.
  static FilterTables tables;
  buildFilterTables(tables, K);
  Enumeration<K>(tables, messages, barra).run();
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

// Greedy in store order: a column survives when it shares fewer than t numbers with every column
// kept before it, that is when none of its t-subsets belongs to a kept column. The t-subsets of
// kept columns are marked in a bit table ranked over the prognostic positions.
std::string Riduzione(Progress& barra) {
  SistemaCorrente& s = sistemaCorrente();
  const int k = s.DimensioneSviluppo;
  const int t = k - s.TipoSistema;
  const int32_t N = s.ColonneCondizionate;
  Colonna* a = s.ArchivioColonne;
  barra.setMax(static_cast<float>(N));
  s.ColonneFinali = 0;

  int P = s.NumeroPronostici;
  int position[64] = {};
  for (int p = 1; p <= P; ++p) position[s.Pronostico[p] & 63] = p - 1;
  if (P < k) P = k;

  // rankPart[j][x]: what position x adds to a rank as the j-th (0-based) element of a subset.
  int64_t rankPart[6][42] = {};
  for (int j = 0; j < t; ++j)
    for (int x = 0; x < 42; ++x) rankPart[j][x] = binomial(x, j + 1);
  std::vector<uint64_t> marked(static_cast<size_t>(binomial(P, t) / 64 + 1), 0);

  // The t-subsets of k indices, as index lists.
  int subsets[20][5] = {};
  int nsub = 0;
  {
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
  }

  for (int32_t c = 1; c <= N; ++c) {
    barra.setValue(static_cast<float>(c));
    Colonna& col = a[c];
    if (col.Finale == 0) continue;
    int x[6];
    for (int j = 0; j < k; ++j) x[j] = position[col.Numeri[j + 1] & 63];
    int64_t ranks[20];
    bool dropped = false;
    for (int q = 0; q < nsub && !dropped; ++q) {
      int64_t r = 0;
      for (int j = 0; j < t; ++j) r += rankPart[j][x[subsets[q][j]]];
      ranks[q] = r;
      dropped = (marked[static_cast<size_t>(r >> 6)] >> (r & 63)) & 1;
    }
    if (dropped) {
      col.Finale = Falso;
      continue;
    }
    ++s.ColonneFinali;
    for (int q = 0; q < nsub; ++q) marked[static_cast<size_t>(ranks[q] >> 6)] |= uint64_t{1} << (ranks[q] & 63);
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
