/*
 * Builds the pair-skip tables, then searches them with bit masks. CalcolaRitardoAmbi measures how
 * long each pair has stayed out and takes the order of pairs and partners from the scratch table,
 * one sortingStep per list. CercaFormazioni returns nothing until those tables are ready, then
 * grows sets from the ordered pairs through Levels, within the limits that
 * leggiParametriFormazioni reads from the window's texts. righeFormazioni turns the result into
 * rows. The search relies on both kinds of list running from the highest skip down, which
 * sortingStep checks.
 */
#include "statistics/skips/skipped_sets.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <unordered_set>

#include "platform/core/numbers.h"
#include "statistics/skips/drawn_numbers.h"

namespace kp::skips {

namespace {

constexpr int N = NumeriTotali;

// Clamps instead of wrapping, so a skip of 40000 reaches the scratch table as 32767 and still
// sorts among the highest. The full skip stays in RitardoCoppie, and the search works with that
// one.
int16_t stored16(int32_t v) {
  return int16_t(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                     std::numeric_limits<int16_t>::max()));
}

// One sorting step: append, read back, delete; deleteAll also after a failure. The rows read
// back must be those written, in non-increasing order of Rit.
std::vector<ScratchRow> sortingStep(PairsScratch& scratch, const std::vector<ScratchRow>& rows) {
  std::vector<ScratchRow> back;
  try {
    scratch.append(rows);
    back = scratch.readBack();
  } catch (...) {
    try {
      scratch.deleteAll();
    } catch (...) {
      // The first failure is the one the user is told of.
    }
    // The original exception goes on, and CalcolaRitardoAmbi puts its text into the load message.
    throw;
  }
  scratch.deleteAll();

  // has_value() keeps an empty Uno apart from an Uno of -1, which value_or alone would merge.
  auto key = [](const ScratchRow& r) {
    return std::tuple(r.Rit, r.Uno.value_or(-1), r.Uno.has_value(), r.Due);
  };
  auto byKey = [&](const ScratchRow& x, const ScratchRow& y) { return key(x) < key(y); };
  bool good =
      back.size() == rows.size() &&
      std::is_sorted(back.begin(), back.end(),
                     [](const ScratchRow& x, const ScratchRow& y) { return x.Rit > y.Rit; });
  if (good) {
    // Rows of equal skip may come back in any order, so sorted copies are compared; `back` itself
    // keeps the order read, which is the one returned.
    std::vector<ScratchRow> written = rows, read = back;
    std::sort(written.begin(), written.end(), byKey);
    std::sort(read.begin(), read.end(), byKey);
    good = written == read;
  }
  if (!good) throw std::runtime_error(kMsgOrdineErrato);
  return back;
}

// A whole number in the 16-bit range, blanks around it allowed; empty reads 0.
std::optional<int32_t> wholeNumber16(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Blank text ends here as 0, while a sign with nothing after it is refused below.
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Leaves before a long run of digits can overflow v. 32768 itself must pass here, since
    // "-32768" reaches it before the sign is applied; a positive 32768 is refused by the range
    // test that follows.
    if (v > 32768) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return int32_t(v);
}

// The levels over bit masks of numbers: the numbers whose mark is L are `markL`, the partners
// of n with pair skip at least T (the first m of its sorted list) are compat[n].
struct Levels {
  int k;
  // Counts stored sets, including a set stored again from another seed.
  size_t wanted;
  int32_t T;
  std::array<uint64_t, N + 1> compat{};
  std::array<int8_t, kDimensioneMassima> slots{};
  // The numbers of the set being grown, seed included. level() sets a bit on the way down and
  // clears it on the way back, so every candidate of a level starts from the same set.
  uint64_t inSet = 0;
  std::vector<Formazione>& out;
  bool complete = false;

  void record() {
    Formazione f;
    std::copy_n(slots.begin(), k, f.numeri.begin());
    f.ritardo = T;
    out.push_back(f);
    complete = out.size() >= wanted;
  }

  // Level L, with n just entered as slot L+1.
  void level(int L, int n, uint64_t markL) {
    // A candidate must suit the earlier numbers (markL) and n as well. The partner lists include n
    // itself, so ~inSet takes out numbers already placed. With k = 3 and the seed {4, 11} at skip
    // 20, 23 remains only if {4, 23} and {11, 23} both have a skip of 20 or more.
    const uint64_t next = markL & compat[size_t(n)] & ~inSet;
    const int need = k - (L + 1);  // numbers still to add, this one included
    for (uint64_t rest = next; rest; rest &= rest - 1) {
      // For k = 5 with only the seed placed, need is 3, so two remaining candidates end the level.
      if (std::popcount(rest) < need) return;  // too few left for a whole set
      const int j = std::countr_zero(rest);
      slots[size_t(L + 1)] = int8_t(j);
      if (need == 1) {
        record();
      } else {
        const uint64_t bit = uint64_t{1} << j;
        inSet |= bit;
        // Only candidates above j go down, which fixes one order for the added numbers: a single
        // seed cannot yield the same set twice.
        level(L + 1, j, rest & ~bit);
        inSet &= ~bit;
      }
      if (complete) return;
    }
  }
};

}  // namespace

std::vector<std::string> vociSerie() {
  std::vector<std::string> v;
  for (int k = kDimensioneMinima; k <= kDimensioneMassima; ++k)
    v.push_back("Set of " + std::to_string(k));
  return v;
}

// The second "15" makes text and position agree from 16 to 43, so position 20 (kNRIniziale) shows
// "20". Without "44" they part again: position 44 shows "45" and position 99 shows "100".
std::vector<std::string> vociNR() {
  std::vector<std::string> v;
  for (int i = 1; i <= 15; ++i) v.push_back(std::to_string(i));
  v.push_back("15");
  for (int i = 16; i <= 43; ++i) v.push_back(std::to_string(i));
  for (int i = 45; i <= 100; ++i) v.push_back(std::to_string(i));
  return v;
}

CaricamentoFormazioni CalcolaRitardoAmbi(std::span<const NumeriEstrazione> drawings,
                                         PairsScratch& scratch, Progress& bar) {
  CaricamentoFormazioni load;
  TabellePartner& t = load.tables;
  // MaiUscito marks a pair not met yet. The walk never overwrites a cell once it is set, so the
  // newest drawing holding the pair decides its skip.
  for (auto& row : t.RitardoCoppie) row.fill(MaiUscito);

  bar.setMax(float(kCoppie));
  bar.setValue(0);
  int found = 0;
  int numbers[N];
  for (size_t s = 0; s < drawings.size() && found < kCoppie; ++s) {
    // s counts the newer drawings, so it is the skip: with 100 drawings, a pair first met at index
    // 92 gets 7. Because the numbers ascend, only cells [a][b] with a < b are filled here.
    const int count = ascendingNumbers(numbersMask(drawings[drawings.size() - 1 - s]), numbers);
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        int32_t& cell = t.RitardoCoppie[size_t(numbers[i])][size_t(numbers[j])];
        if (cell != MaiUscito) continue;
        cell = int32_t(s);
        ++found;
        bar.setValue(float(found));
      }
    }
  }

  try {
    std::vector<ScratchRow> rows;
    rows.reserve(kCoppie);
    for (int a = 1; a < N; ++a)
      for (int b = a + 1; b <= N; ++b)
        rows.push_back({int16_t(a), int16_t(b), stored16(t.RitardoCoppie[size_t(a)][size_t(b)])});
    const auto ordered = sortingStep(scratch, rows);
    for (size_t p = 0; p < ordered.size(); ++p) {
      // sortingStep has matched these rows with those written, so Uno is present and p stays below
      // 861. The skip comes from RitardoCoppie because the row's own is clamped.
      const int a = *ordered[p].Uno, b = ordered[p].Due;
      t.CoppieOrdinate[p] = {int8_t(a), int8_t(b), t.RitardoCoppie[size_t(a)][size_t(b)]};
    }

    // Must come before the partner steps: they read whole rows, and the cells below the diagonal
    // still hold MaiUscito until this copy.
    for (int a = 1; a < N; ++a)
      for (int b = a + 1; b <= N; ++b)
        t.RitardoCoppie[size_t(b)][size_t(a)] = t.RitardoCoppie[size_t(a)][size_t(b)];

    for (int n = 1; n <= N; ++n) {
      rows.clear();
      for (int x = 1; x <= N; ++x)
        rows.push_back({std::nullopt, int16_t(x), stored16(t.RitardoCoppie[size_t(n)][size_t(x)])});
      const auto partners = sortingStep(scratch, rows);
      for (size_t p = 0; p < partners.size(); ++p)
        t.Compagni[size_t(n)][p] = int8_t(partners[p].Due);
    }
    // Set last, so a failure in any sorting step leaves the tables marked unusable, even if partly
    // filled.
    t.ready = true;
  } catch (const std::exception& e) {
    load.message = *e.what() ? e.what() : "The pairs table of coppie.mpf cannot be used";
  } catch (...) {
    load.message = "The pairs table of coppie.mpf cannot be used";
  }
  bar.setValue(0);
  return load;
}

LetturaParametri leggiParametriFormazioni(std::string_view serie, std::string_view nr, bool massimo,
                                          std::string_view ritDef) {
  ParametriFormazioni p;
  const auto series = vociSerie();
  const auto at = std::find(series.begin(), series.end(), serie);
  if (at == series.end()) return {std::nullopt, kMsgSerieErrata};
  // Position 0 is "Set of 3", so "Set of 7" at position 4 gives 7.
  p.DimensioneFormazione = int(at - series.begin()) + kDimensioneMinima;

  const auto counts = vociNR();
  if (std::find(counts.begin(), counts.end(), nr) == counts.end())
    return {std::nullopt, kMsgNRErrato};
  p.RisultatiRichiesti = int(roundHalfEven(leadingNumber(nr)));

  // With the maximum chosen, the text of ritDef is not read, so nothing typed there can cause a
  // refusal.
  if (massimo) {
    p.LimiteRitardo = kLimiteRitardoMassimo;
  } else {
    const auto limit = wholeNumber16(ritDef);
    if (!limit) return {std::nullopt, kMsgRitDefErrato};
    p.LimiteRitardo = *limit;
  }
  return {p, {}};
}

RicercaFormazioni CercaFormazioni(const TabellePartner& t, const ParametriFormazioni& p,
                                  Progress& bar) {
  RicercaFormazioni result;
  result.DimensioneFormazione = p.DimensioneFormazione;
  const int k = p.DimensioneFormazione;
  if (!t.ready || k < kDimensioneMinima || k > kDimensioneMassima) return result;

  bar.setMax(float(kCoppie));
  bar.setValue(0);
  // The pairs run from the highest skip down, so seeds start at the first one within the limit. If
  // there is none, first reaches 861 and the result stays empty.
  int first = 0;
  while (first < kCoppie && t.CoppieOrdinate[size_t(first)].rit > p.LimiteRitardo) ++first;

  Levels lv{k,
            size_t(std::clamp(p.RisultatiRichiesti, 1, kMaxRisultati)),
            0,
            {},
            {},
            0,
            result.Risultati};
  // Prefix masks of every partner list: prefix[n][m] holds the partners at positions 1..m.
  std::array<std::array<uint64_t, N + 1>, N + 1> prefix{};
  for (int n = 1; n <= N; ++n)
    for (int m = 1; m <= N; ++m)
      prefix[size_t(n)][size_t(m)] =
          prefix[size_t(n)][size_t(m - 1)] | uint64_t{1} << t.Compagni[size_t(n)][size_t(m - 1)];

  // Seeds of equal skip follow one another and share their masks, which are rebuilt only when T
  // changes. Being empty at first, it forces a build for the first seed.
  std::optional<int32_t> maskedFor;
  for (int s = first; s < kCoppie && !lv.complete; ++s) {
    const CoppiaOrdinata& seed = t.CoppieOrdinate[size_t(s)];
    lv.T = seed.rit;
    if (maskedFor != lv.T) {
      // The list of n scanned from position 42 back to the last partner with skip at least T.
      for (int n = 1; n <= N; ++n) {
        // For a list whose skips begin 30, 25, 25, 12, T = 25 leaves m = 3, and the mask holds the
        // first three partners.
        int m = N;
        while (m > 0 &&
               t.RitardoCoppie[size_t(n)][size_t(t.Compagni[size_t(n)][size_t(m - 1)])] < lv.T)
          --m;
        lv.compat[size_t(n)] = prefix[size_t(n)][size_t(m)];
      }
      maskedFor = lv.T;
    }
    lv.slots[0] = seed.a;
    lv.slots[1] = seed.b;
    lv.inSet = (uint64_t{1} << seed.a) | (uint64_t{1} << seed.b);
    lv.level(1, seed.b, lv.compat[size_t(seed.a)]);
    bar.setValue(float(std::min(s + 2, kCoppie)));
  }
  // False when the seeds ran out before the wanted count was stored.
  result.RicercaCompleta = lv.complete;
  bar.setValue(0);
  return result;
}

std::vector<FormazioneRow> righeFormazioni(const RicercaFormazioni& found) {
  std::vector<FormazioneRow> rows;
  std::unordered_set<std::string> shown;
  const int k = std::clamp(found.DimensioneFormazione, 0, kDimensioneMassima);
  for (const Formazione& f : found.Risultati) {
    auto numbers = f.numeri;
    std::sort(numbers.begin(), numbers.begin() + k);
    std::string text;
    for (int i = 0; i < k; ++i) {
      if (i) text += '.';
      text += std::to_string(numbers[size_t(i)]);
    }
    // Seeds tied in skip can each lead to the same set: if {4, 11} and {4, 23} both stand at 20,
    // either may give 4.11.23. The repeat carries the same skip, so dropping it loses nothing, but
    // there may be fewer rows than results asked for.
    if (!shown.insert(text).second) continue;
    rows.push_back({text, std::to_string(f.ritardo), f.ritardo});
  }
  return rows;
}

}  // namespace kp::skips
