#pragma once
// The skip-position table of `tabellone`: the 42 numbers laid out by their skip at a reference
// drawing (one row per skip, largest first) and by the position they held in the drawing where
// they last came out; and the window's reference with its "<" / ">" moves and highlight.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"

namespace kp::skips {

struct SkipPositionRow {
  int32_t skip = 0;
  std::string label;                     // column 0: the skip as text
  std::array<std::string, 6> cells;      // columns 1..6: the number that held that position, or ""
  std::array<bool, 6> highlighted = {};  // the cell gets the background &HC0E0FF&
};

struct SkipPositionTable {
  // Skips from the largest found down to 0; a skip no number has keeps a row with only its
  // label. Never empty: with no number placed there is the one row of skip 0.
  std::vector<SkipPositionRow> rows;
};

// Walks, newest first, the drawings whose date is not after `referenceDate` (from the last of
// them in the archive's order, so a date shared by several drawings starts at the last one) and
// stops once all 42 numbers are placed. `dates` runs parallel to `drawings`, each date as any
// value that orders as the dates do (a day number). A stored number outside 1..42 is passed
// over; a number repeated within a drawing takes the first of its slots.
// With `highlight`, cells holding one of its numbers are highlighted.
// Bar: maximum = the number of drawings up to the reference, value raised per drawing read;
// back to 0 at the end; left alone when there is none.
SkipPositionTable calcolaTabellone(std::span<const NumeriEstrazione> drawings,
                                   std::span<const int64_t> dates, int64_t referenceDate,
                                   const std::array<int16_t, 6>* highlight, Progress& bar);

// Where a reference at `old` (an index into `oldDates`) stands once the archive holds `newDates`
// (both oldest first, as day numbers): the same place among the drawings of its date while that
// date is still there, else the newest drawing before that date, else the oldest drawing. With
// no old reference, the newest drawing; none when `newDates` is empty.
std::optional<size_t> followReference(std::span<const int64_t> oldDates, std::optional<size_t> old,
                                      std::span<const int64_t> newDates);

// The window's reference drawing (its own cursor over the archive's drawings) and the highlight
// state. It starts at the newest drawing, without highlight.
class SkipPositionReference {
 public:
  explicit SkipPositionReference(size_t drawingCount);

  // Index of the reference in the window's drawings; none when the archive is empty.
  std::optional<size_t> reference() const { return reference_; }

  // "<": false (nothing happens) at the oldest drawing or with none. Otherwise remembers the
  // numbers of `shown`'s last row (the skip-0 row, each cell read as a number; "" reads 0),
  // moves one drawing older and turns the highlight on for the next computation.
  bool moveOlder(const SkipPositionTable& shown);
  // ">": false at the newest drawing or with none; otherwise one drawing newer.
  bool moveNewer();

  // The archive changed: it now holds `drawingCount` drawings and the reference stands at
  // `reference` (see followReference). The highlight state stays.
  void follow(size_t drawingCount, std::optional<size_t> reference);

  // The table at the reference (dates parallel to `drawings`, the list the reference indexes);
  // clears the highlight. An empty archive gives the one row of skip 0.
  SkipPositionTable compute(std::span<const NumeriEstrazione> drawings,
                            std::span<const int64_t> dates, Progress& bar);
  // The same with the reference given by its date, over drawings read afresh (those dated on or
  // before it are walked); none gives the one row of skip 0.
  SkipPositionTable computeAt(std::span<const NumeriEstrazione> drawings,
                              std::span<const int64_t> dates, std::optional<int64_t> referenceDate,
                              Progress& bar);

  bool highlightOn() const { return highlight_; }
  const std::array<int16_t, 6>& remembered() const { return remembered_; }

 private:
  size_t count_;
  std::optional<size_t> reference_;
  bool highlight_ = false;
  std::array<int16_t, 6> remembered_ = {};
};

}  // namespace kp::skips
