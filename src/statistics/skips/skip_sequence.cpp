/*
 * Replays the archive from its oldest drawing while keeping a running skip per number, and turns
 * the last stretch into table rows. walkOldestFirst does the replay and hands each drawing to a
 * callback; Calcola2 uses it for one row per drawing, calcolaFrequenze for counts per skip class.
 * Both walk the whole archive, because the running skips inside the span depend on the drawings
 * before it.
 */
#include "statistics/skips/skip_sequence.h"

#include "platform/core/numbers.h"
#include "statistics/skips/drawn_numbers.h"

namespace kp::skips {

namespace {

// Calls `each(t, drawnMask, runningBefore)` for every drawing from the oldest (t = 1..R), with
// the running skips as they stood before the drawing, and then updates them.
template <typename Each>
void walkOldestFirst(std::span<const NumeriEstrazione> drawings, Progress& bar, Each each) {
  if (drawings.empty()) return;
  bar.setMax(float(drawings.size()));
  bar.setValue(0);
  std::array<int32_t, NumeriTotali + 1> running{};  // RitardoCorrente
  for (size_t i = 0; i < drawings.size(); ++i) {
    const uint64_t drawn = numbersMask(drawings[i]);
    // Must come before the update, which resets the drawn numbers to 0 and would lose the skips
    // they ended.
    each(int64_t(i + 1), drawn, running);
    for (int n = 1; n <= NumeriTotali; ++n) running[n] = (drawn >> n) & 1 ? 0 : running[n] + 1;
    bar.setValue(float(i + 1));
  }
}

}  // namespace

SpanReading leggiUltimeEstrazioni(std::string_view lastText) {
  const double v = leadingNumber(lastText);
  // The range is tested before rounding, so 0.6 is refused although it would round to 1. The
  // negated form also refuses a NaN.
  if (!(v >= 1 && v <= kUltimeEstrazioniMassime)) return {std::nullopt, kMsgSpanErrato};
  return {int32_t(roundHalfEven(v)), {}};
}

std::vector<SequenceRow> Calcola2(std::span<const NumeriEstrazione> drawings, int32_t span,
                                  Progress& bar) {
  const int64_t total = int64_t(drawings.size());
  // With 100 drawings and a span of 10, t runs from 90 to 100 and gives distances 10 down to 0. A
  // span as large as the archive takes in all drawings.
  const int64_t first = total - span;
  std::vector<SequenceRow> rows;
  walkOldestFirst(drawings, bar, [&](int64_t t, uint64_t drawn, const auto& before) {
    if (t < first) return;
    SequenceRow& row = rows.emplace_back();
    row.distance = int32_t(total - t);
    row.label = std::to_string(row.distance);
    for (int n = 1; n <= NumeriTotali; ++n) {
      if ((drawn >> n) & 1) {
        row.drawn[size_t(n - 1)] = true;
        row.cells[size_t(n - 1)].assign(1, '#');  // (g++ 12 warns wrongly on = "#")
      } else {
        // Counts this drawing as well: a number drawn in the previous one shows 1.
        row.cells[size_t(n - 1)] = std::to_string(before[n] + 1);
      }
    }
  });
  if (total > 0) bar.setValue(0);
  return rows;
}

std::vector<FrequencyRow> calcolaFrequenze(std::span<const NumeriEstrazione> drawings, int32_t span,
                                           Progress& bar) {
  const int64_t first = int64_t(drawings.size()) - span;
  std::vector<FrequencyRow> rows(kClassiRitardo);
  walkOldestFirst(drawings, bar, [&](int64_t t, uint64_t drawn, const auto& before) {
    if (t < first) return;
    for (int n = 1; n <= NumeriTotali; ++n) {
      if (!((drawn >> n) & 1)) continue;
      // Skips of kClassiRitardo - 1 and above share the last class, which keeps the index inside
      // rows. A number drawn twice running lands in class 0.
      const int32_t c = before[n] > kClassiRitardo - 2 ? kClassiRitardo - 1 : before[n];
      ++rows[size_t(c)].counts[size_t(n - 1)];
    }
  });
  // Runs for an empty archive too, giving the classes their labels and zero counts.
  for (int c = 0; c < kClassiRitardo; ++c) {
    FrequencyRow& row = rows[size_t(c)];
    row.label = c == kClassiRitardo - 1 ? "30+" : std::to_string(c);
    for (size_t n = 0; n < row.cells.size(); ++n) row.cells[n] = std::to_string(row.counts[n]);
  }
  if (!drawings.empty()) bar.setValue(0);
  return rows;
}

}  // namespace kp::skips
