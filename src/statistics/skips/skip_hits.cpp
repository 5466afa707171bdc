/*
 * Holds two running figures per number and none of the drawings themselves, so the archive can be
 * fed through in one pass.
 */
#include "statistics/skips/skip_hits.h"

namespace kp {

namespace {
bool inRange(int n) { return n >= 1 && n <= NumeriTotali; }
}  // namespace

SkipHitsAccumulator::SkipHitsAccumulator(int32_t limiteFrequenza) : limite_(limiteFrequenza) {
  ritardo_.fill(MaiUscito);
  frequenza_.fill(0);
}

void SkipHitsAccumulator::addDrawing(int32_t d, std::span<const int16_t> numbers) {
  uint64_t seen = 0;
  for (int16_t n : numbers) {
    if (!inRange(n)) continue;
    const uint64_t bit = uint64_t{1} << n;
    if (seen & bit) continue;
    seen |= bit;
    // The first sighting is the newest one because the walk starts at the newest drawing.
    if (ritardo_[n] == MaiUscito) ritardo_[n] = d;
    // A limit of 100 counts indexes 0 to 99.
    if (d < limite_) ++frequenza_[n];
  }
}

int32_t SkipHitsAccumulator::ritardo(int n) const { return inRange(n) ? ritardo_[n] : MaiUscito; }

int32_t SkipHitsAccumulator::frequenza(int n) const { return inRange(n) ? frequenza_[n] : 0; }

}  // namespace kp
