#pragma once
// A bar that keeps every call made on it, in order, each with what `watch` read at that moment
// (for a window: how many rows its grids held), so that a test sees when the bar moved against
// what the user saw.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/progress.h"

namespace kp::test {

class RecordingProgress : public Progress {
 public:
  struct Call {
    bool isMax;
    float v;
    int seen = 0;  // watch() at the call; 0 without a watch
  };
  void setMax(float m) override {
    max_ = m;
    calls.push_back({true, m, watch ? watch() : 0});
  }
  void setValue(float v) override {
    value_ = v;
    calls.push_back({false, v, watch ? watch() : 0});
  }
  float max() const override { return max_; }
  float value() const override { return value_; }

  std::vector<float> maxima() const {
    std::vector<float> out;
    for (const auto& c : calls)
      if (c.isMax) out.push_back(c.v);
    return out;
  }
  // The largest value set while the maximum was `m`.
  float peakUnder(float m) const {
    float current = -1, peak = -1;
    for (const auto& c : calls) {
      if (c.isMax)
        current = c.v;
      else if (current == m)
        peak = std::max(peak, c.v);
    }
    return peak;
  }
  // The calls as "max 50" and "value 3 @ 2" (value, then what the watch saw).
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      out.push_back(c.isMax ? "max " + std::to_string(int(c.v))
                            : "value " + std::to_string(int(c.v)) + " @ " + std::to_string(c.seen));
    return out;
  }

  std::function<int()> watch;
  std::vector<Call> calls;

 private:
  float max_ = 100;
  float value_ = 0;
};

}  // namespace kp::test
