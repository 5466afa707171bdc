#pragma once
// The main window's `Barra`: a progress bar that also repaints itself while a computation holds
// the user-interface thread (throttled, without running the event loop).
#include <QElapsedTimer>
#include <QProgressBar>

#include "platform/core/progress.h"

namespace kp {

class ProgressBarWidget : public QProgressBar, public Progress {
  Q_OBJECT
 public:
  explicit ProgressBarWidget(QWidget* parent = nullptr);
  void setMax(float max) override;
  void setValue(float value) override;
  float max() const override { return max_; }
  float value() const override { return value_; }

 protected:
  // A recessed trough that the chunk fills from the left: idle, it still reads as a progress
  // bar, not as an empty text box.
  void paintEvent(QPaintEvent* event) override;

 private:
  float max_ = 100;
  float value_ = 0;
  QElapsedTimer lastPaint_;
  bool pending_ = false;      // a value not painted yet
  bool flushQueued_ = false;  // a paint of it waits for the event loop
};

}  // namespace kp
