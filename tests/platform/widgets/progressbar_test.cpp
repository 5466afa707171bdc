/*
 * Checks the progress bar at two levels: the float value and maximum seen through the Progress
 * interface, and the integer range and painted pixels of the QProgressBar beneath. The float side
 * answers at once, while the shown value may lag behind until the event loop runs. Tests that look
 * at a shown value above zero therefore process events first, and the painting test deliberately
 * does not.
 */
#include "platform/widgets/progressbar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kp {
namespace {

TEST(ProgressBar, ValueNeverAboveMaxNorBelowZero) {
  ProgressBarWidget bar;
  Progress& p = bar;
  p.setMax(10);
  p.setValue(25);
  EXPECT_FLOAT_EQ(p.value(), 10);
  // The qualified call reaches Qt's own integer value, which the float value() of the interface
  // would otherwise hide.
  EXPECT_LE(bar.QProgressBar::value(), bar.maximum());
  p.setValue(-3);
  EXPECT_FLOAT_EQ(p.value(), 0);
  p.setValue(8);
  p.setMax(5);  // a smaller maximum pulls the value down with it
  EXPECT_FLOAT_EQ(p.value(), 5);
  EXPECT_FLOAT_EQ(p.max(), 5);
}

TEST(ProgressBar, AWalkEndsWithTheBarEmpty) {
  ProgressBarWidget bar;
  bar.show();
  Progress& p = bar;
  // Still below 2^24, so a float holds this number and the steps up to it exactly.
  const float steps = 1344905;  // more steps than the bar's own range
  p.setMax(steps);
  p.setValue(0);
  // The last step is 1 + 1348 * 997 = 1343957, short of the maximum, so the end is reached only by
  // the setValue after the loop.
  for (int i = 1; i <= 1344905; i += 997) {
    p.setValue(float(i));
    ASSERT_LE(p.value(), p.max());
    ASSERT_LE(bar.QProgressBar::value(), bar.maximum());
  }
  p.setValue(steps);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.QProgressBar::value(), bar.maximum());  // the last value shows once idle
  p.setValue(0);
  EXPECT_FLOAT_EQ(p.value(), 0);
  EXPECT_EQ(bar.QProgressBar::value(), 0);  // at once, without the event loop
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the bar, which is counted but not kept from painting.
    return false;
  }
};

TEST(ProgressBar, PaintsItselfWhileBusyButNotOnEveryStep) {
  ProgressBarWidget bar;
  bar.show();
  // Gets the painting caused by show() out of the way before counting starts.
  QCoreApplication::processEvents();
  PaintCounter counter;
  bar.installEventFilter(&counter);
  QElapsedTimer busy;
  busy.start();
  bar.setMax(20000);
  for (int i = 1; i <= 20000; ++i) bar.setValue(float(i));  // no event loop meanwhile
  const qint64 ms = busy.elapsed();
  EXPECT_GE(counter.paints, 1);
  // The limit grows with the time taken: a loop of 500 ms allows 2 * (500 / 50 + 2) = 24 paints,
  // far fewer than the 20000 steps.
  EXPECT_LE(counter.paints, 2 * (ms / 50 + 2));
  bar.removeEventFilter(&counter);
}

TEST(ProgressBar, FractionalMaximum) {
  ProgressBarWidget bar;
  bar.setMax(2.5f);
  bar.setValue(1.25f);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.QProgressBar::value(), bar.maximum() / 2);
}

TEST(ProgressBar, LooksLikeABarWhenIdleAndFillsFromTheLeft) {
  ProgressBarWidget bar;
  bar.resize(300, 17);
  bar.show();
  QCoreApplication::processEvents();
  const QColor base = bar.palette().color(QPalette::Base);
  const QColor highlight = bar.palette().color(QPalette::Highlight);
  // Compares the summed difference of the three channels, so small shading by the style doesn't
  // matter.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) < 40;
  };
  const QImage idle = bar.grab().toImage();
  const QColor trough = idle.pixelColor(150, 8);
  EXPECT_FALSE(near(trough, base)) << "an idle bar is no empty text box";
  EXPECT_FALSE(near(trough, highlight));
  EXPECT_LT(qGray(idle.pixelColor(150, 2).rgb()), qGray(idle.pixelColor(150, 14).rgb()))
      << "the trough is recessed: darker at the top";

  bar.setMax(4);
  bar.setValue(1);
  const QImage quarter = bar.grab().toImage();
  // A quarter of 300 pixels is 75, so x = 30 lies in the filled part and x = 220 well beyond it.
  EXPECT_TRUE(near(quarter.pixelColor(30, 8), highlight));
  EXPECT_TRUE(near(quarter.pixelColor(220, 8), trough));
}

}  // namespace
}  // namespace kp
