#pragma once
// Small fixtures for the skip computations' tests: archives in memory and a progress recorder.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "platform/core/lottery.h"
#include "support/random_archive.h"
#include "platform/core/progress.h"

namespace kp::skips::test {

using kp::test::Archive;
using kp::test::randomArchive;

// Every call the computation makes on the bar, in order.
class RecordingProgress : public Progress {
 public:
  struct Call {
    bool isMax;
    float v;
  };
  void setMax(float m) override {
    max_ = m;
    calls.push_back({true, m});
  }
  void setValue(float v) override {
    value_ = v;
    calls.push_back({false, v});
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
  std::vector<Call> calls;

 private:
  float max_ = 100;
  float value_ = 0;
};

}  // namespace kp::skips::test
