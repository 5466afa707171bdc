#pragma once
// The progress convention every computation follows: Max = steps, Value raised per step,
// Value back to 0 at the end. Engines and tests see the bar only through this interface.

namespace kp {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setMax(float max) = 0;
  virtual void setValue(float value) = 0;
  virtual float max() const = 0;
  virtual float value() const = 0;
};

// Keeps the values and nothing else: the default before a main window exists, and a test double.
class MemoryProgress : public Progress {
 public:
  void setMax(float m) override { max_ = m; ++maxSets; }
  void setValue(float v) override { value_ = v; ++valueSets; if (v > peak) peak = v; }
  float max() const override { return max_; }
  float value() const override { return value_; }
  int maxSets = 0;
  int valueSets = 0;
  float peak = 0;

 private:
  float max_ = 100;
  float value_ = 0;
};

// The program-wide bar (the main window's `Barra` once it exists).
Progress& progress();
void setProgress(Progress* p);  // nullptr restores the built-in MemoryProgress

}  // namespace kp
