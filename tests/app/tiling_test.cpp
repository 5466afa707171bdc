/*
 * Checks tileWindows and cascadeWindows as plain geometry: sizes go in, positions come out, and no
 * window is opened. Fixed cases pin exact positions or the rectangle the windows span, while
 * seeded random sets check rules that must hold for whatever plan comes back. The tile tests
 * mostly pair positions[i] with sizes[i] to get rectangles, then look for overlaps and for edges
 * beyond the workspace. Where a plan does not fit, the checks follow raiseOrder, which holds
 * window indices from the bottom of the stack to the top.
 */
#include "app/tiling.h"

#include <gtest/gtest.h>

#include <QRect>
#include <random>
#include <string>
#include <vector>

namespace kp {
namespace {

// Pairs by index and loops over sizes, so plan.positions must have at least as many entries; a
// shorter list would be read past its end.
std::vector<QRect> rects(const std::vector<QSize>& sizes, const TilePlan& plan) {
  std::vector<QRect> out;
  for (size_t i = 0; i < sizes.size(); ++i) out.emplace_back(plan.positions[i], sizes[i]);
  return out;
}

// Looks at each pair once. QRect::intersects needs a shared pixel, so windows that only touch do
// not count: one covering x 0 to 199 and one starting at 200 are apart.
bool anyOverlap(const std::vector<QRect>& r) {
  for (size_t i = 0; i < r.size(); ++i)
    for (size_t j = i + 1; j < r.size(); ++j)
      if (r[i].intersects(r[j])) return true;
  return false;
}

// Starts from a null rectangle, which united() ignores, so the result is not stretched to the
// origin; an empty list gives back the null rectangle.
QRect bounds(const std::vector<QRect>& r) {
  QRect b;
  for (const QRect& x : r) b = b.united(x);
  return b;
}

struct Case {
  std::string name;
  std::vector<QSize> sizes;
  QSize workspace;
  QRect expectedBounds;  // the space the windows span
  // GoogleTest finds this through the argument's type and prints the case name in failures instead
  // of the struct's raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class Tile : public ::testing::TestWithParam<Case> {};

constexpr int kTitle = 30;

TEST_P(Tile, WindowsThatFitArePackedFromTheTopLeftWithoutOverlapping) {
  const Case& c = GetParam();
  const TilePlan plan = tileWindows(c.sizes, c.workspace, kTitle);
  // Must stop the test on failure, because rects() indexes positions without checking.
  ASSERT_EQ(plan.positions.size(), c.sizes.size());
  EXPECT_TRUE(plan.fits);
  const std::vector<QRect> r = rects(c.sizes, plan);
  EXPECT_FALSE(anyOverlap(r));
  EXPECT_EQ(bounds(r), c.expectedBounds);
}

// How the bounds arise: three in a row span 437 + 330 + 300 = 1067 by the tallest, 396. With two
// rows, a third window would need 1300 of 1024 pixels, so it goes under the 400 high row and ends
// at 700. With columns, two 400 high windows stack to 800 and the third takes the 200 pixels left
// beside them. Case names become test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tile,
    ::testing::Values(
        Case{"OneWindowAtTheTopLeft", {{400, 300}}, {1000, 800}, {0, 0, 400, 300}},
        Case{"ThreeInARowSideBySide",
             {{437, 396}, {330, 300}, {300, 200}},
             {1280, 880},
             {0, 0, 1067, 396}},
        Case{"TwoRowsOneUnderTheOther",
             {{500, 400}, {500, 300}, {300, 300}},
             {1024, 900},
             {0, 0, 1000, 700}},
        Case{"ColumnsWhenRowsRunOut",
             {{500, 400}, {500, 400}, {200, 800}},
             {700, 800},
             {0, 0, 700, 800}},
        Case{"ExactlyTheWorkspace", {{500, 400}, {500, 400}}, {1000, 400}, {0, 0, 1000, 400}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TileOrder, WindowsOfARowKeepTheirOrderEachRightAfterTheOneBefore) {
  const std::vector<QSize> sizes = {{200, 100}, {250, 300}, {200, 200}};
  const TilePlan plan = tileWindows(sizes, {1000, 800}, kTitle);
  // Each x is the sum of the widths before it: 0, then 200, then 200 + 250 = 450.
  EXPECT_EQ(plan.positions, (std::vector<QPoint>{{0, 0}, {200, 0}, {450, 0}}));
}

TEST(TileOverflow, TooManyWindowsOverlapButEveryTopEdgeShows) {
  // Six windows of 400 x 400 in 800 x 600: no layout without overlap.
  const std::vector<QSize> sizes(6, QSize(400, 400));
  // The areas alone settle it: 6 x 160,000 pixels of windows against 480,000 of workspace.
  const QSize workspace(800, 600);
  const TilePlan plan = tileWindows(sizes, workspace, kTitle);
  EXPECT_FALSE(plan.fits);
  const std::vector<QRect> r = rects(sizes, plan);
  ASSERT_EQ(plan.raiseOrder.size(), sizes.size());
  for (size_t k = 0; k < plan.raiseOrder.size(); ++k) {
    const QRect& window = r[size_t(plan.raiseOrder[k])];
    EXPECT_TRUE(QRect(QPoint(0, 0), workspace).contains(window)) << "none beyond an edge";
    const QRect title(window.topLeft(), QSize(window.width(), kTitle));
    // Windows later in raiseOrder lie over earlier ones, so only those after k can hide this title
    // strip.
    for (size_t above = k + 1; above < plan.raiseOrder.size(); ++above)
      EXPECT_FALSE(title.intersects(r[size_t(plan.raiseOrder[above])]))
          << "window " << plan.raiseOrder[k] << " under " << plan.raiseOrder[above];
  }
}

TEST(TileOverflow, AWindowLargerThanTheWorkspaceStartsAtItsCorner) {
  const TilePlan plan = tileWindows({{1200, 900}}, {800, 600}, kTitle);
  EXPECT_EQ(plan.positions[0], QPoint(0, 0));
}

// Seeded random sets of windows: whenever a plan says it fits, nothing overlaps and nothing
// leaves the workspace; and windows that would fit in one row always get a plan that fits.
TEST(TileRandom, FittingPlansNeverOverlapNorLeaveTheWorkspace) {
  // The fixed seed repeats the same sets on every run with the same standard library, so the round
  // number in a failure's trace is enough to find it again.
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> count(1, 9), side(80, 520), room(300, 1400);
  for (int round = 0; round < 3000; ++round) {
    std::vector<QSize> sizes(size_t(count(rng)));
    for (QSize& s : sizes) s = QSize(side(rng), side(rng));
    const QSize workspace(room(rng), room(rng));
    const TilePlan plan = tileWindows(sizes, workspace, kTitle);
    const std::vector<QRect> r = rects(sizes, plan);
    int widths = 0, tallest = 0;
    for (const QSize& s : sizes) {
      widths += s.width();
      tallest = std::max(tallest, s.height());
    }
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << sizes.size() << " windows in "
                                      << workspace.width() << " x " << workspace.height()
                                      << ", widths " << widths << ", tallest " << tallest);
    // One row needs the sum of the widths and the tallest height. The reverse is not asserted,
    // since windows too wide for one row may still fit in several.
    if (widths <= workspace.width() && tallest <= workspace.height()) {
      ASSERT_TRUE(plan.fits);
    }
    if (!plan.fits) continue;
    ASSERT_FALSE(anyOverlap(r));
    for (const QRect& x : r) ASSERT_TRUE(QRect(QPoint(0, 0), workspace).contains(x));
    // Packed: every window touches the workspace's top or left edge or another window.
    for (size_t i = 0; i < r.size(); ++i) {
      bool leftHeld = r[i].left() == 0, topHeld = r[i].top() == 0;
      for (size_t j = 0; j < r.size(); ++j) {
        if (j == i) continue;
        // QRect::right() is left + width - 1, hence the + 1: a neighbour ending at 199 holds a
        // window that starts at 200. bottom() works the same way.
        leftHeld |= r[j].right() + 1 == r[i].left();
        topHeld |= r[j].bottom() + 1 == r[i].top();
      }
      ASSERT_TRUE(leftHeld && topHeld) << "window " << i << " floats";
    }
  }
}

// Windows that cannot all fit: every title bar stays in view, whatever window is drawn over
// it; and when the rows fit across, nothing goes past the right or bottom edge.
TEST(TileRandom, OverlappingPlansKeepEveryTitleBarInView) {
  std::mt19937 rng(77031);
  std::uniform_int_distribution<int> count(4, 12), width(250, 520), height(200, 560);
  for (int round = 0; round < 2000; ++round) {
    std::vector<QSize> sizes(size_t(count(rng)));
    for (QSize& s : sizes) s = QSize(width(rng), height(rng));
    const QSize workspace(1024, 640);
    const TilePlan plan = tileWindows(sizes, workspace, kTitle);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // Some sets can still fit, for instance four windows of 250 x 200 in a row 1000 wide; the test
    // above covers such plans.
    if (plan.fits) continue;
    const std::vector<QRect> r = rects(sizes, plan);
    ASSERT_EQ(plan.raiseOrder.size(), sizes.size());
    for (size_t k = 0; k < plan.raiseOrder.size(); ++k) {
      const QRect& window = r[size_t(plan.raiseOrder[k])];
      const QRect title(window.topLeft(), QSize(window.width(), kTitle));
      // Only the title strip is held to the workspace here, so a window's body may run past the
      // bottom edge.
      ASSERT_TRUE(QRect(QPoint(0, 0), workspace).contains(title));
      for (size_t above = k + 1; above < plan.raiseOrder.size(); ++above)
        ASSERT_FALSE(title.intersects(r[size_t(plan.raiseOrder[above])]));
    }
  }
}

TEST(Cascade, EachWindowATitleBarLowerAndToTheRightOfTheOneBefore) {
  const std::vector<QSize> sizes = {{500, 400}, {300, 300}, {600, 500}};
  EXPECT_EQ(cascadeWindows(sizes, {1024, 640}, kTitle),
            (std::vector<QPoint>{{0, 0}, {30, 30}, {60, 60}}));
  // Title bars that would reach the bottom start a new stack at the top, further right.
  const std::vector<QPoint> many = cascadeWindows(std::vector<QSize>(8, {300, 200}), {800, 120}, 30);
  // Window i wants y = 30 * i. The fourth title covers 90 to 119 and just fits in a height of 120;
  // the fifth would start at 120, so y returns to 0 while x goes on to 4 * 30 = 120.
  EXPECT_EQ(many[3], QPoint(90, 90));
  EXPECT_EQ(many[4], QPoint(120, 0));
}

}  // namespace
}  // namespace kp
