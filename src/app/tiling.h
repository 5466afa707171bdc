#pragma once
// Where "Tile" and "Cascade" put the child windows. Windows keep their own fixed sizes.
//
// Tile packs them from the top left in rows (or, when only that fits, in columns), each window
// right after the one before it, none covering another. When the workspace is too small for
// that, the rows move up over one another, each drawn over the one before it, so that every
// window's title bar stays in view.
//
// Cascade stacks them back to front, each one a title bar lower and to the right of the one
// before it, so that every title bar shows and the last (the active window) is on top.
#include <QPoint>
#include <QSize>
#include <vector>

namespace kp {

struct TilePlan {
  std::vector<QPoint> positions;  // top-left corner of each window, in the order given
  std::vector<int> raiseOrder;    // windows to bring to the front, back to front
  bool fits = false;              // no window covers another, and none leaves the workspace
};

// `titleHeight`: the height of a window's title bar, which must stay in view.
TilePlan tileWindows(const std::vector<QSize>& sizes, const QSize& workspace, int titleHeight);

// `sizes` back to front; the positions in the same order.
std::vector<QPoint> cascadeWindows(const std::vector<QSize>& sizes, const QSize& workspace,
                                   int titleHeight);

}  // namespace kp
