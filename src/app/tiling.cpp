#include "app/tiling.h"

#include <algorithm>
#include <numeric>

namespace kp {

namespace {

// One shelf: the windows it holds, its length used along the shelf and its depth across it.
struct Shelf {
  std::vector<int> windows;
  int used = 0;
  int depth = 0;
};

// Shelves along `length(size)` up to `room`, deepest windows first, each window in the first
// shelf with room left for it (a window longer than the room gets a shelf of its own).
template <class Length, class Depth>
std::vector<Shelf> shelve(const std::vector<QSize>& sizes, int room, Length length, Depth depth) {
  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return depth(sizes[a]) > depth(sizes[b]); });
  std::vector<Shelf> shelves;
  for (int w : order) {
    auto it = std::find_if(shelves.begin(), shelves.end(),
                           [&](const Shelf& s) { return s.used + length(sizes[w]) <= room; });
    if (it == shelves.end()) {
      shelves.push_back({});
      it = shelves.end() - 1;
    }
    it->windows.push_back(w);
    it->used += length(sizes[w]);
    it->depth = std::max(it->depth, depth(sizes[w]));
  }
  // Within a shelf, windows keep the order they came in.
  for (Shelf& s : shelves) std::sort(s.windows.begin(), s.windows.end());
  return shelves;
}

int totalDepth(const std::vector<Shelf>& shelves) {
  int d = 0;
  for (const Shelf& s : shelves) d += s.depth;
  return d;
}

// Whether the shelves fit: their depths across, and each shelf (a window longer than the room
// has one of its own) along.
bool fitsIn(const std::vector<Shelf>& shelves, int along, int across) {
  return totalDepth(shelves) <= across &&
         std::all_of(shelves.begin(), shelves.end(),
                     [&](const Shelf& s) { return s.used <= along; });
}

// Where each shelf starts across. Packed one after the other when they fit; otherwise each
// one moves up over the one before it, in proportion to its depth, so that the last ends at
// the far edge, but never so far that it covers the title bars of the shelf before it.
std::vector<int> shelfStarts(const std::vector<Shelf>& shelves, int across, int title) {
  std::vector<int> starts;
  const int depth = totalDepth(shelves);
  const int last = shelves.back().depth;
  const long long room = std::max(0, across - last);  // for the starts of all but the last
  const long long need = depth - last;                // what they take when packed
  int at = 0;
  for (size_t s = 0; s < shelves.size(); ++s) {
    starts.push_back(at);
    if (s + 1 == shelves.size()) break;
    const int step = depth <= across || need == 0
                         ? shelves[s].depth
                         : int(room * shelves[s].depth / need);
    at += std::max(step, std::min(title, shelves[s].depth));
  }
  return starts;
}

// Places the shelves one after the other across `across`, the windows of each one packed
// along it: rows down the height, or (`columns`) columns across the width.
TilePlan place(const std::vector<QSize>& sizes, const std::vector<Shelf>& shelves, int along,
               int across, int title, bool columns) {
  TilePlan plan;
  plan.positions.assign(sizes.size(), QPoint());
  plan.fits = fitsIn(shelves, along, across);
  const std::vector<int> starts = shelfStarts(shelves, across, title);
  for (size_t s = 0; s < shelves.size(); ++s) {
    int at = 0;
    for (int w : shelves[s].windows) {
      plan.positions[size_t(w)] = columns ? QPoint(starts[s], at) : QPoint(at, starts[s]);
      at += columns ? sizes[size_t(w)].height() : sizes[size_t(w)].width();
      plan.raiseOrder.push_back(w);
    }
  }
  return plan;
}

}  // namespace

TilePlan tileWindows(const std::vector<QSize>& sizes, const QSize& workspace, int titleHeight) {
  if (sizes.empty()) return TilePlan{{}, {}, true};
  const int width = std::max(1, workspace.width());
  const int height = std::max(1, workspace.height());
  auto w = [](const QSize& s) { return s.width(); };
  auto h = [](const QSize& s) { return s.height(); };
  const std::vector<Shelf> rows = shelve(sizes, width, w, h);
  if (fitsIn(rows, width, height)) return place(sizes, rows, width, height, titleHeight, false);
  const std::vector<Shelf> columns = shelve(sizes, height, h, w);
  if (fitsIn(columns, height, width))
    return place(sizes, columns, height, width, titleHeight, true);
  return place(sizes, rows, width, height, titleHeight, false);
}

std::vector<QPoint> cascadeWindows(const std::vector<QSize>& sizes, const QSize& workspace,
                                   int titleHeight) {
  std::vector<QPoint> positions;
  const int step = std::max(1, titleHeight);
  // Once a title bar would reach the bottom, the stack starts again at the top, moved to the
  // right past the title bars' texts of the one before.
  const int perStack = std::max(1, (std::max(1, workspace.height()) - step) / step + 1);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const int k = int(i) % perStack;
    const int stack = int(i) / perStack;
    positions.emplace_back(stack * step * 4 + k * step, k * step);
  }
  return positions;
}

}  // namespace kp
