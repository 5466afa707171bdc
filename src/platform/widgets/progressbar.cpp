#include "platform/widgets/progressbar.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
// The bar's own integer range; Max and Value are floats of any size.
constexpr int kSteps = 10000;
// A computation holds the user-interface thread: paint at most this often.
constexpr qint64 kPaintIntervalMs = 50;
}  // namespace

ProgressBarWidget::ProgressBarWidget(QWidget* parent) : QProgressBar(parent) {
  setRange(0, kSteps);
  QProgressBar::setValue(0);
  setTextVisible(false);
}

void ProgressBarWidget::setMax(float max) {
  max_ = max;
  setValue(std::min(value_, std::max(max_, 0.0f)));
}

void ProgressBarWidget::setValue(float value) {
  value_ = std::clamp(value, 0.0f, std::max(max_, 0.0f));
  const int scaled =
      max_ > 0 ? int(std::lround(double(value_) / double(max_) * kSteps)) : 0;
  if (scaled == QProgressBar::value()) {
    pending_ = false;
    return;
  }
  const bool due = scaled == 0 || !lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintIntervalMs;
  if (!due) {
    pending_ = true;
    if (!flushQueued_) {
      // Shows the latest value once the event loop runs again.
      flushQueued_ = true;
      QMetaObject::invokeMethod(this, [this] {
        flushQueued_ = false;
        if (!pending_) return;
        pending_ = false;
        const int latest = max_ > 0 ? int(std::lround(double(value_) / double(max_) * kSteps)) : 0;
        QProgressBar::setValue(latest);
      }, Qt::QueuedConnection);
    }
    return;
  }
  pending_ = false;
  QProgressBar::setValue(scaled);
  repaint();
  lastPaint_.start();
}

}  // namespace kp
