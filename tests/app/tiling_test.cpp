#include "app/tiling.h"

#include <gtest/gtest.h>

#include <QRect>
#include <random>
#include <string>
#include <vector>

namespace kp {
namespace {

std::vector<QRect> rects(const std::vector<QSize>& sizes, const TilePlan& plan) {
  std::vector<QRect> out;
  for (size_t i = 0; i < sizes.size(); ++i) out.emplace_back(plan.positions[i], sizes[i]);
  return out;
}

bool anyOverlap(const std::vector<QRect>& r) {
  for (size_t i = 0; i < r.size(); ++i)
    for (size_t j = i + 1; j < r.size(); ++j)
      if (r[i].intersects(r[j])) return true;
  return false;
}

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
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class Tile : public ::testing::TestWithParam<Case> {};

TEST_P(Tile, WindowsThatFitShareTheWholeWorkspaceWithoutOverlapping) {
  const Case& c = GetParam();
  const TilePlan plan = tileWindows(c.sizes, c.workspace);
  ASSERT_EQ(plan.positions.size(), c.sizes.size());
  EXPECT_TRUE(plan.fits);
  const std::vector<QRect> r = rects(c.sizes, plan);
  EXPECT_FALSE(anyOverlap(r));
  EXPECT_EQ(bounds(r), c.expectedBounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tile,
    ::testing::Values(
        Case{"OneWindowAtTheTopLeft", {{400, 300}}, {1000, 800}, {0, 0, 400, 300}},
        Case{"ThreeInARowFromEdgeToEdge",
             {{437, 396}, {330, 300}, {300, 200}},
             {1280, 880},
             {0, 0, 1280, 396}},
        Case{"TwoRowsFromTopToBottom",
             {{500, 400}, {500, 300}, {300, 300}},
             {1024, 700},
             {0, 0, 1024, 700}},
        Case{"ColumnsWhenRowsRunOut",
             {{500, 400}, {500, 400}, {200, 800}},
             {700, 800},
             {0, 0, 700, 800}},
        Case{"ExactlyTheWorkspace", {{500, 400}, {500, 400}}, {1000, 400}, {0, 0, 1000, 400}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TileOrder, WindowsOfARowKeepTheirOrderLeftToRight) {
  const std::vector<QSize> sizes = {{200, 100}, {200, 300}, {200, 200}};
  const TilePlan plan = tileWindows(sizes, {1000, 800});
  EXPECT_LT(plan.positions[0].x(), plan.positions[1].x());
  EXPECT_LT(plan.positions[1].x(), plan.positions[2].x());
  for (const QPoint& p : plan.positions) EXPECT_EQ(p.y(), 0);
}

TEST(TileOverflow, TooManyWindowsOverlapButEveryTopEdgeShows) {
  // Six windows of 400 x 400 in 800 x 600: no layout without overlap.
  const std::vector<QSize> sizes(6, QSize(400, 400));
  const QSize workspace(800, 600);
  const TilePlan plan = tileWindows(sizes, workspace);
  EXPECT_FALSE(plan.fits);
  const std::vector<QRect> r = rects(sizes, plan);
  ASSERT_EQ(plan.raiseOrder.size(), sizes.size());
  constexpr int kTitle = 24;
  for (size_t k = 0; k < plan.raiseOrder.size(); ++k) {
    const QRect& window = r[size_t(plan.raiseOrder[k])];
    EXPECT_TRUE(QRect(QPoint(0, 0), workspace).contains(window.topLeft()));
    const QRect title(window.topLeft(), QSize(window.width(), kTitle));
    for (size_t above = k + 1; above < plan.raiseOrder.size(); ++above)
      EXPECT_FALSE(title.intersects(r[size_t(plan.raiseOrder[above])]))
          << "window " << plan.raiseOrder[k] << " under " << plan.raiseOrder[above];
  }
}

TEST(TileOverflow, AWindowLargerThanTheWorkspaceStartsAtItsCorner) {
  const TilePlan plan = tileWindows({{1200, 900}}, {800, 600});
  EXPECT_EQ(plan.positions[0], QPoint(0, 0));
}

// Seeded random sets of windows: whenever a plan says it fits, nothing overlaps and nothing
// leaves the workspace; and windows that would fit in one row always get a plan that fits.
TEST(TileRandom, FittingPlansNeverOverlapNorLeaveTheWorkspace) {
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> count(1, 9), side(80, 520), room(300, 1400);
  for (int round = 0; round < 3000; ++round) {
    std::vector<QSize> sizes(size_t(count(rng)));
    for (QSize& s : sizes) s = QSize(side(rng), side(rng));
    const QSize workspace(room(rng), room(rng));
    const TilePlan plan = tileWindows(sizes, workspace);
    const std::vector<QRect> r = rects(sizes, plan);
    int widths = 0, tallest = 0;
    for (const QSize& s : sizes) {
      widths += s.width();
      tallest = std::max(tallest, s.height());
    }
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << sizes.size() << " windows in "
                                      << workspace.width() << " x " << workspace.height()
                                      << ", widths " << widths << ", tallest " << tallest);
    if (widths <= workspace.width() && tallest <= workspace.height()) {
      ASSERT_TRUE(plan.fits);
    }
    if (!plan.fits) continue;
    ASSERT_FALSE(anyOverlap(r));
    for (const QRect& x : r) ASSERT_TRUE(QRect(QPoint(0, 0), workspace).contains(x));
  }
}

}  // namespace
}  // namespace kp
