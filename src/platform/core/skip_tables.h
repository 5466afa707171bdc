#pragma once
// The skip and hit tables of a walk over the archive, newest drawing first: shared by every
// statistic that counts items by an index.
#include <array>
#include <cstdint>

#include "platform/core/lottery.h"

namespace kp {

// TabellaRitardi and TabellaFrequenze over the values 0..N-1: skips start at MaiUscito and take
// the index of the newest drawing with the value; hits count subsets within the span.
// 32-bit, so long archives and spans neither wrap nor fail.
template <int N>
struct TabelleValori {
  std::array<int32_t, N> TabellaRitardi;
  std::array<int32_t, N> TabellaFrequenze;

  TabelleValori() {
    TabellaRitardi.fill(MaiUscito);
    TabellaFrequenze.fill(0);
  }
  void conta(int v, int32_t d, bool nelloSpan) {
    if (TabellaRitardi[v] == MaiUscito) TabellaRitardi[v] = d;
    if (nelloSpan) ++TabellaFrequenze[v];
  }
};

}  // namespace kp
