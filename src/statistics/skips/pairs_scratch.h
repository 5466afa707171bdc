#pragma once
// The pairs scratch table `Coppie` through which `Formazioni` orders its pairs and partners by
// skip, and a plain in-memory table that orders the same way.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kp::skips {

// One row of `Coppie`: the three fields as the table stores them, 16-bit integers.
struct ScratchRow {
  std::optional<int16_t> Uno;  // first number of a pair; empty (NULL) for a partner row
  int16_t Due = 0;             // second number of a pair, or the partner
  int16_t Rit = 0;             // the pair's skip, -1 when never drawn together
  bool operator==(const ScratchRow&) const = default;
};

// One sorting step is: append(rows) to the empty table, readBack(), deleteAll(). The caller
// calls deleteAll() at the end of every step it began, also when append or readBack threw, so an
// implementation on a file can open it in append, hold the step in one transaction and release
// the file in deleteAll, leaving the table empty whatever happened. Failures are thrown as
// std::exception whose what() is a message for the user (the file, and what went wrong).
//
// The order readBack must give: the rows of "select * from Coppie ORDER BY Rit" read from the
// last row to the first, that is descending by Rit, where the ascending order keeps rows of
// equal Rit in the order they were appended; so rows of equal Rit come back in the reverse of
// their append order. (For the 861 pairs, all of skip -1: 41-42 first, 1-2 last.)
class PairsScratch {
 public:
  virtual ~PairsScratch() = default;
  virtual void append(std::span<const ScratchRow> rows) = 0;
  virtual std::vector<ScratchRow> readBack() = 0;
  virtual void deleteAll() = 0;
};

// The table in memory: readBack sorts a copy stably by Rit and reverses it.
class MemoryPairsScratch : public PairsScratch {
 public:
  void append(std::span<const ScratchRow> rows) override;
  std::vector<ScratchRow> readBack() override;
  void deleteAll() override;
  size_t size() const { return rows_.size(); }

 private:
  std::vector<ScratchRow> rows_;
};

}  // namespace kp::skips
