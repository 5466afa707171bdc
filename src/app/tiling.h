#pragma once
// Where "Tile" puts the child windows. Windows keep their own fixed sizes: they go in shelves
// (rows, or else columns) that do not overlap, spread out over the whole workspace. When the
// workspace is too small for that, the shelves overlap evenly, each one drawn over the one
// before it, so that every window's top edge stays in view.
#include <QPoint>
#include <QSize>
#include <vector>

namespace kp {

struct TilePlan {
  std::vector<QPoint> positions;  // top-left corner of each window, in the order given
  std::vector<int> raiseOrder;    // windows to bring to the front, back to front
  bool fits = false;              // no window covers another
};

TilePlan tileWindows(const std::vector<QSize>& sizes, const QSize& workspace);

}  // namespace kp
