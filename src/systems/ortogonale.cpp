#include "systems/ortogonale.h"

#include <algorithm>
#include <new>
#include <vector>

#include "systems/subsets.h"

namespace kp::systems {

namespace {

const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up";
const char* const kOutOfMemory = "Insufficient memory. Enter fewer prognostic or lower the bet";
const char* const kSetNames[] = {"\"Set of three\"", "\"Set of four\"", "\"Set of five\"",
                                 "\"Set of six\""};

// Records every k-subset of the prognostic positions, in lexicographic order, as records 1..n
// with Finale 0. Returns false at the store limit (after its message), with n left as written.
bool enumerate(SistemaCorrente& s, int k, int P, MessageService& messages, Progress& bar,
               int32_t& n) {
  bar.setMax(static_cast<float>(P - k + 1));
  bar.setValue(0);
  int p[MaxDimensione];
  for (int i = 0; i < k; ++i) p[i] = i;
  int first = -1;
  n = 0;
  while (true) {
    if (p[0] != first) {
      first = p[0];
      bar.setValue(static_cast<float>(first + 1));
    }
    if (n == CapacitaArchivio) {
      messages.show(kStoreFull, MsgIcon::Exclamation, MsgButtons::Ok);
      return false;
    }
    Colonna& c = s.ArchivioColonne[++n];
    for (int i = 0; i < k; ++i) c.Numeri[i + 1] = s.Pronostico[p[i] + 1];
    c.Finale = Falso;
    int i = k - 1;
    while (i >= 0 && p[i] == P - k + i) --i;
    if (i < 0) return true;
    ++p[i];
    for (int j = i + 1; j < k; ++j) p[j] = p[j - 1] + 1;
  }
}

// The cover. Each t-subset of the prognostic positions has one bit (1 = not yet covered) at its
// colex rank, so a record's score is C(k,t) bit tests in a table that stays in cache. A record's
// score only falls, so the score it had when last computed bounds it: a record whose bound is
// below the level cannot be chosen in this pass and is not looked at again. The choices are
// therefore exactly those of scoring every record on every pass. T is the size of the subsets.
template <int T>
void cover(SistemaCorrente& s, int k, int P, int32_t n, std::vector<uint64_t>& uncovered,
           std::vector<uint8_t>& bound, Progress& bar) {
  const SubsetList subs = subsetsOfPositions(k, T);
  const int64_t target = binomial(P, T);
  int level = static_cast<int>(binomial(k, T));
  std::fill(uncovered.begin(), uncovered.end(), ~uint64_t{0});
  std::fill(bound.begin(), bound.end(), static_cast<uint8_t>(level));
  int positionOf[NumeriTotali + 1] = {};
  for (int i = 1; i <= P; ++i) positionOf[s.Pronostico[i]] = i - 1;

  bar.setMax(static_cast<float>(static_cast<int64_t>(level) * n));
  bar.setValue(0);
  // Held in locals: the flag bytes written below could otherwise be the containers' own fields.
  const auto* subsets = subs.items.data();
  const int subsetCount = subs.count;
  uint64_t* bits = uncovered.data();
  uint8_t* bounds = bound.data();
  Colonna* store = s.ArchivioColonne.data();
  int64_t step = 0;
  int64_t covered = 0;
  int32_t finals = 0;
  int32_t rank[20];
  int64_t share[T][MaxDimensione];  // share[i][c]: C(position of number c, i + 1)

  while (level > 0 && covered < target) {
    for (int32_t r = 1; r <= n; ++r) {
      bar.setValue(static_cast<float>(++step));
      if (bounds[r] < level) continue;
      Colonna& col = store[r];
      for (int c = 0; c < k; ++c) {
        const int pos = positionOf[col.Numeri[c + 1]];
        for (int i = 0; i < T; ++i) share[i][c] = kBinomial.c[pos][i + 1];
      }
      int score = 0;
      for (int x = 0; x < subsetCount; ++x) {
        const auto& idx = subsets[x];
        int64_t v = 0;
        for (int i = 0; i < T; ++i) v += share[i][idx[i]];
        rank[x] = static_cast<int32_t>(v);
        score += static_cast<int>((bits[rank[x] >> 6] >> (rank[x] & 63)) & 1);
      }
      if (score != level) {
        bounds[r] = static_cast<uint8_t>(score);
        continue;
      }
      bounds[r] = 0;
      col.Finale = Vero;
      ++finals;
      for (int x = 0; x < subsetCount; ++x) {
        uint64_t& w = bits[rank[x] >> 6];
        const uint64_t bit = uint64_t{1} << (rank[x] & 63);
        if (w & bit) {
          w &= ~bit;
          ++covered;
        }
      }
      if (covered == target) break;
    }
    --level;
  }
  s.ColonneFinali += finals;
}

// One builder of the family `inTerzine` .. `inSestine`: enumeration, then cover; ColonneTotali
// only after a full build.
BuildStatus build(SistemaCorrente& s, int k, int t, MessageService& messages, Progress& bar,
                  std::string& message) {
  const int P = s.NumeroPronostici;
  int32_t n = 0;
  // The cover's working tables are taken before the store is touched: a build that cannot get
  // its memory leaves an orthogonal system without records, never a half-made one.
  std::vector<uint64_t> uncovered;
  std::vector<uint8_t> bound;
  try {
    uncovered.resize(static_cast<size_t>((binomial(P, t) + 63) / 64));
    bound.resize(static_cast<size_t>(std::min<int64_t>(binomial(P, k), CapacitaArchivio)) + 1);
  } catch (const std::bad_alloc&) {
    messages.show(kOutOfMemory, MsgIcon::Critical, MsgButtons::Ok);
    message = kOutOfMemory;
    return BuildStatus::OutOfMemory;
  }
  if (!enumerate(s, k, P, messages, bar, n)) {
    message = kStoreFull;
    return BuildStatus::StoreFull;
  }
  switch (t) {
    case 2: cover<2>(s, k, P, n, uncovered, bound, bar); break;
    case 3: cover<3>(s, k, P, n, uncovered, bound, bar); break;
    default: cover<4>(s, k, P, n, uncovered, bound, bar); break;
  }
  s.ColonneTotali = n;
  return BuildStatus::Built;
}

}  // namespace

OrthogonalResult SviluppaOrtogonale(const OrthogonalRequest& request, SystemState& state,
                                    MessageService& messages, Progress& bar) {
  OrthogonalResult result;
  const int k = request.k;
  const int g = request.TipoSviluppo;
  if (k < 3 || k > MaxDimensione || g < 0 || g > 2) return result;

  state.observer().closeColumnView();
  SistemaCorrente& s = state.current();
  int P = 0;
  for (int num = 1; num <= NumeriTotali; ++num)
    if (request.NumeriSceltiOrtogonali[num] == 1) s.Pronostico[++P] = static_cast<int16_t>(num);
  s.NumeroPronostici = static_cast<int16_t>(P);

  auto refuse = [&](BuildStatus status, std::string text) {
    messages.show(text, MsgIcon::Information, MsgButtons::Ok);
    result.status = status;
    result.message = std::move(text);
    return result;
  };
  const std::string name = kSetNames[k - 3];
  if (P <= k)
    return refuse(BuildStatus::TooFewNumbers, "At least " + std::to_string(k + 1) +
                                                  " prognostics are needed for development in " +
                                                  name);
  if (k <= g + 2)
    return refuse(BuildStatus::NotCompatible,
                  "The development in " + name + " is not compatible with the entered guarantee");

  s.GaranziaOrtogonale = static_cast<int16_t>(g);
  s.ColonneCondizionate = 0;
  s.ColonneTotali = 0;
  s.ColonneFinali = 0;

  result.status = build(s, k, g + 2, messages, bar, result.message);

  result.LabIniziali = std::to_string(s.ColonneTotali);
  result.LabFinali = std::to_string(s.ColonneFinali);
  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroRecordColonne = s.ColonneTotali;
  s.TipoSistema = SystemKind::Orthogonal;
  bar.setValue(0);
  state.observer().AbilitaComandiSistema();
  result.ColonneTotali = s.ColonneTotali;
  result.ColonneFinali = s.ColonneFinali;
  return result;
}

}  // namespace kp::systems
