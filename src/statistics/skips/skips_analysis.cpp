/*
 * Checks the entered numbers and the kind of bet, then walks the drawings from the newest back to
 * the first with enough matches. A refusal returns early with a message and a focus target,
 * leaving `analysed` false.
 */
#include "statistics/skips/skips_analysis.h"

#include <array>

#include "platform/core/numbers.h"
#include "statistics/skips/drawn_numbers.h"

namespace kp::skips {

std::string messaggioNumeroErrato(int position) {
  return "The number #" + std::to_string(position) + " is wrong!";
}

SkipsAnalysis analizzaRitardo(std::span<const std::string> boxes, int sortiIndex,
                              std::span<const NumeriEstrazione> drawings) {
  SkipsAnalysis out;
  // How many boxes hold each number: a number typed twice counts twice.
  std::array<int, NumeriTotali + 1> entered{};
  int taken = 0;
  for (size_t i = 0; i < boxes.size() && i < size_t(kCaselleRicerca); ++i) {
    if (boxes[i].empty()) break;
    const double v = leadingNumber(boxes[i]);
    // Written so that a NaN is refused too. The range test comes before rounding and keeps the
    // index within 1..42; 2.5 counts as 2.
    if (!(v >= 1 && v <= NumeriTotali)) {
      out.message = messaggioNumeroErrato(int(i) + 1);
      out.focusBox = int(i);
      return out;
    }
    ++entered[size_t(roundHalfEven(v))];
    ++taken;
  }
  if (sortiIndex < 0 || sortiIndex >= int(std::size(kVociSorti))) {
    out.message = kMsgSortiErrata;
    out.focusSorti = true;
    return out;
  }
  const int k = sortiIndex + 1;
  // Boxes are counted, not distinct numbers: 7 typed twice is enough for a Double, and a drawing
  // with 7 then scores two matches.
  if (taken < k) {
    out.message = kMsgTroppoPochi;
    out.focusSorti = true;
    return out;
  }

  out.analysed = true;
  for (size_t s = 0; s < drawings.size(); ++s) {
    const size_t i = drawings.size() - 1 - s;
    uint64_t drawn = numbersMask(drawings[i]);
    int matches = 0;
    while (drawn) {
      matches += entered[size_t(std::countr_zero(drawn))];
      drawn &= drawn - 1;
    }
    if (matches < k) continue;
    // With 100 drawings, a hit at s = 3 stores index 96 and skip "3".
    out.drawing = i;
    for (int slot = 0; slot < NumeriPerEstrazione; ++slot) {
      if (slot) out.Estratti += '.';
      out.Estratti += std::to_string(drawings[i][size_t(slot)]);
    }
    out.RitardoLab = std::to_string(s);
    return out;
  }
  out.DataLab = kMaiDataLab;
  out.Estratti = kMaiEstratti;
  out.RitardoLab = kMaiRitardoLab;
  return out;
}

}  // namespace kp::skips
