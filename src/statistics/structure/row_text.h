#pragma once
// Writing a skip/hit row's texts (shared by the structure computations, not by their callers).
#include <cstdint>
#include <string>

#include "platform/core/lottery.h"
#include "statistics/structure/set_statistics.h"

namespace kp::structure_detail {

inline SkipHitRow makeRow(std::string label, int32_t skip, int32_t hits, const char* neverText) {
  SkipHitRow r;
  r.label = std::move(label);
  r.skip = skip;
  r.hits = hits;
  r.skipText = skip == MaiUscito ? std::string(neverText) : std::to_string(skip);
  r.hitsText = std::to_string(hits);
  return r;
}

}  // namespace kp::structure_detail
