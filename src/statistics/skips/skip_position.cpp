/*
 * Builds the skip-position table and manages the reference drawing it is computed for.
 * calcolaTabellone first finds a skip and a slot for the numbers, then lays them out in rows.
 * SkipPositionReference holds the index that the moves change, and its compute turns that index
 * into a date for the walk. moveOlder also saves numbers from the table on show, which the next
 * computation marks and then forgets. followReference finds the matching index after the list of
 * dates has changed.
 */
#include "statistics/skips/skip_position.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/numbers.h"

namespace kp::skips {

SkipPositionTable calcolaTabellone(std::span<const NumeriEstrazione> drawings,
                                   std::span<const int64_t> dates, int64_t referenceDate,
                                   const std::array<int16_t, 6>* highlight, Progress& bar) {
  if (dates.size() != drawings.size())
    throw std::invalid_argument("calcolaTabellone: one date per drawing is needed");

  std::array<int32_t, NumeriTotali + 1> skip;
  std::array<int8_t, NumeriTotali + 1> position{};
  skip.fill(MaiUscito);

  // Counted over all dates because it sets the bar's maximum; at 0 the walk is skipped and no
  // number gets placed.
  const size_t upToReference = size_t(
      std::count_if(dates.begin(), dates.end(), [&](int64_t d) { return d <= referenceDate; }));
  if (upToReference > 0) {
    bar.setMax(float(upToReference));
    bar.setValue(0);
    int32_t d = 0;
    int found = 0;
    // The test compares i before decrementing it, so the body sees the last index down to 0 and
    // the unsigned value never wraps inside it.
    for (size_t i = drawings.size(); i-- > 0 && found < NumeriTotali;) {
      // Drawings after the reference do not advance d, so skips count from the reference and not
      // from the newest drawing.
      if (dates[i] > referenceDate) continue;
      for (int slot = 0; slot < NumeriPerEstrazione; ++slot) {
        const int n = drawings[i][slot];
        // The range test must stay ahead of the lookup, since n indexes skip.
        if (n < 1 || n > NumeriTotali || skip[n] != MaiUscito) continue;
        skip[n] = d;
        position[n] = int8_t(slot);
        ++found;
      }
      ++d;
      bar.setValue(float(d));
    }
  }

  // Starting at 0 guarantees one row even when no number was placed.
  int32_t largest = 0;
  for (int n = 1; n <= NumeriTotali; ++n) largest = std::max(largest, skip[n]);

  SkipPositionTable table;
  table.rows.resize(size_t(largest) + 1);
  for (int32_t s = largest; s >= 0; --s) {
    // With a largest skip of 12, skip 12 goes to row 0 and skip 0 to row 12.
    SkipPositionRow& row = table.rows[size_t(largest - s)];
    row.skip = s;
    row.label = std::to_string(s);
  }
  for (int n = 1; n <= NumeriTotali; ++n) {
    if (skip[n] == MaiUscito) continue;
    SkipPositionRow& row = table.rows[size_t(largest - skip[n])];
    // A skip stands for one drawing and a position for one of its slots, so two numbers cannot
    // meet in the same cell.
    row.cells[size_t(position[n])] = std::to_string(n);
    // An empty cell remembered as 0 matches nothing, because n starts at 1.
    if (highlight && std::find(highlight->begin(), highlight->end(), n) != highlight->end())
      row.highlighted[size_t(position[n])] = true;
  }
  if (upToReference > 0) bar.setValue(0);
  return table;
}

SkipPositionReference::SkipPositionReference(size_t drawingCount) : count_(drawingCount) {
  if (count_ > 0) reference_ = count_ - 1;
}

bool SkipPositionReference::moveOlder(const SkipPositionTable& shown) {
  if (!reference_ || *reference_ == 0) return false;
  remembered_.fill(0);
  if (!shown.rows.empty()) {
    // Read before the move: these are the numbers of the drawing being left, to be found again in
    // the older table.
    const auto& cells = shown.rows.back().cells;
    for (size_t c = 0; c < cells.size(); ++c) remembered_[c] = toInt16(leadingNumber(cells[c]));
  }
  --*reference_;
  highlight_ = true;
  return true;
}

bool SkipPositionReference::moveNewer() {
  if (!reference_ || *reference_ + 1 >= count_) return false;
  ++*reference_;
  return true;
}

void SkipPositionReference::follow(size_t drawingCount, std::optional<size_t> reference) {
  count_ = drawingCount;
  // An index past the end becomes no reference, after which both moves return false.
  reference_ = reference && *reference < count_ ? reference : std::nullopt;
}

SkipPositionTable SkipPositionReference::compute(std::span<const NumeriEstrazione> drawings,
                                                 std::span<const int64_t> dates, Progress& bar) {
  std::optional<int64_t> at;
  if (reference_ && *reference_ < dates.size()) at = dates[*reference_];
  return computeAt(drawings, dates, at, bar);
}

SkipPositionTable SkipPositionReference::computeAt(std::span<const NumeriEstrazione> drawings,
                                                   std::span<const int64_t> dates,
                                                   std::optional<int64_t> referenceDate,
                                                   Progress& bar) {
  SkipPositionTable table;
  if (referenceDate) {
    table = calcolaTabellone(drawings, dates, *referenceDate, highlight_ ? &remembered_ : nullptr,
                             bar);
  } else {
    table.rows.push_back({0, "0", {}, {}});
  }
  // Cleared on both paths, so a highlight lasts for one table.
  highlight_ = false;
  return table;
}

std::optional<size_t> followReference(std::span<const int64_t> oldDates, std::optional<size_t> old,
                                      std::span<const int64_t> newDates) {
  if (newDates.empty()) return std::nullopt;
  // An old index outside its own list is treated like no reference.
  if (!old || *old >= oldDates.size()) return newDates.size() - 1;
  const int64_t date = oldDates[*old];
  const auto oldFirst = std::lower_bound(oldDates.begin(), oldDates.end(), date);
  // Place among the drawings of the same date: for dates 10, 20, 20, 20, 30 and old index 3, the
  // rank is 2.
  const size_t rank = size_t(oldDates.begin() + std::ptrdiff_t(*old) - oldFirst);
  const auto first = std::lower_bound(newDates.begin(), newDates.end(), date);
  const auto past = std::upper_bound(first, newDates.end(), date);
  // If the new dates are 10, 20, 20, 30, rank 2 is capped at 1 and the result is index 2. Both
  // lists must be in ascending order for these searches.
  if (first != past) return size_t(first - newDates.begin()) + std::min(rank, size_t(past - first) - 1);
  if (first != newDates.begin()) return size_t(first - newDates.begin()) - 1;
  return 0;
}

}  // namespace kp::skips
