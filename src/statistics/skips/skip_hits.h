#pragma once
// Skips and hits of the 42 numbers over a walk of the archive, newest drawing first.
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/lottery.h"

namespace kp {

class SkipHitsAccumulator {
 public:
  // `limiteFrequenza`: drawings with an index below it count towards the hits.
  explicit SkipHitsAccumulator(int32_t limiteFrequenza);

  // One drawing, fed in walk order: d is 0 for the newest drawing, one more for each older one.
  // Numbers outside 1..42 are ignored; a number repeated within one drawing counts once.
  void addDrawing(int32_t d, std::span<const int16_t> numbers);

  // The index of the newest drawing that holds n, or MaiUscito; MaiUscito for n outside 1..42.
  int32_t ritardo(int n) const;
  // How many drawings below the span hold n; 0 for n outside 1..42.
  int32_t frequenza(int n) const;

 private:
  int32_t limite_;
  std::array<int32_t, NumeriTotali + 1> ritardo_;
  std::array<int32_t, NumeriTotali + 1> frequenza_;
};

}  // namespace kp
