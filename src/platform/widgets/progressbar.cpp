/*
 * Maps a float value and maximum onto the base class's integer range and paints the result even
 * while a computation blocks the event loop. setMax() ends in setValue(), which either repaints at
 * once or leaves one queued call to show the newest value later. paintEvent() draws the base
 * class's integer, so value_ can run ahead of the screen.
 */
#include "platform/widgets/progressbar.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <qdrawutil.h>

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
  // A lower maximum pulls the value down with it: 80 under a new maximum of 50 becomes 50, a full
  // bar.
  setValue(std::min(value_, std::max(max_, 0.0f)));
}

void ProgressBarWidget::setValue(float value) {
  value_ = std::clamp(value, 0.0f, std::max(max_, 0.0f));
  // 50 of 200 gives 2500 steps; a maximum of zero or less gives 0 without dividing.
  const int scaled =
      max_ > 0 ? int(std::lround(double(value_) / double(max_) * kSteps)) : 0;
  // Clearing pending_ also turns a flush that is already queued into a no-op.
  if (scaled == QProgressBar::value()) {
    pending_ = false;
    return;
  }
  // Zero skips the interval, so a reset shows at once.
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
        // Computed afresh, since value_ and max_ may have moved after the call was queued.
        const int latest = max_ > 0 ? int(std::lround(double(value_) / double(max_) * kSteps)) : 0;
        QProgressBar::setValue(latest);
      }, Qt::QueuedConnection);
    }
    return;
  }
  pending_ = false;
  QProgressBar::setValue(scaled);
  // update() would wait for the event loop; repaint() paints before it returns.
  repaint();
  lastPaint_.start();
}

void ProgressBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const QRect r = rect();
  qDrawShadePanel(&p, r, pal, true, 1);
  const QRect trough = r.adjusted(1, 1, -1, -1);
  if (trough.isEmpty()) return;
  const QColor face = pal.color(QPalette::Window);
  QLinearGradient recess(trough.topLeft(), trough.bottomLeft());
  recess.setColorAt(0, face.darker(125));
  recess.setColorAt(0.35, face.darker(110));
  recess.setColorAt(1, face.darker(104));
  p.fillRect(trough, recess);

  const int range = maximum() - minimum();
  if (range <= 0) return;
  const int w = int(std::lround(double(QProgressBar::value() - minimum()) / range * trough.width()));
  if (w <= 0) return;
  const QRect chunk(trough.left(), trough.top(), std::min(w, trough.width()), trough.height());
  const QColor fill = pal.color(QPalette::Highlight);
  QLinearGradient shine(chunk.topLeft(), chunk.bottomLeft());
  shine.setColorAt(0, fill.lighter(135));
  shine.setColorAt(0.5, fill);
  shine.setColorAt(1, fill.darker(115));
  p.fillRect(chunk, shine);
  p.setPen(fill.darker(140));
  p.drawLine(chunk.topRight(), chunk.bottomRight());
}

}  // namespace kp
