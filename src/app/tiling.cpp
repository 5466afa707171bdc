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

// The start of item i of n when items of total size `used` share `room`: the spare room goes
// into the gaps between them, none before the first or after the last.
int spread(int i, int n, int used, int room, int before) {
  if (n < 2 || room <= used) return before;
  const long long spare = room - used;
  return before + int(spare * i / (n - 1));
}

// Places the shelves one after the other across `across`, each shelf's windows along `along`:
// rows down the height, or (`columns`) columns across the width.
TilePlan place(const std::vector<QSize>& sizes, const std::vector<Shelf>& shelves, int along,
               int across, bool columns) {
  TilePlan plan;
  plan.positions.assign(sizes.size(), QPoint());
  auto length = [&](int w) { return columns ? sizes[w].height() : sizes[w].width(); };
  const int depth = totalDepth(shelves);
  const int n = int(shelves.size());
  plan.fits = fitsIn(shelves, along, across);
  int before = 0;  // depth of the shelves already placed
  for (int s = 0; s < n; ++s) {
    const Shelf& shelf = shelves[size_t(s)];
    int start = 0;
    if (depth <= across) {
      start = spread(s, n, depth, across, before);
    } else if (n > 1) {
      // Too deep: the shelves overlap evenly and the last one ends at the far edge.
      const int last = shelves.back().depth;
      start = std::max(0, int((long long)std::max(0, across - last) * s / (n - 1)));
    }
    const int k = int(shelf.windows.size());
    int used = 0;
    for (int i = 0; i < k; ++i) {
      const int w = shelf.windows[size_t(i)];
      const int at = spread(i, k, shelf.used, along, used);
      plan.positions[size_t(w)] = columns ? QPoint(start, at) : QPoint(at, start);
      used += length(w);
      plan.raiseOrder.push_back(w);
    }
    before += shelf.depth;
  }
  return plan;
}

}  // namespace

TilePlan tileWindows(const std::vector<QSize>& sizes, const QSize& workspace) {
  if (sizes.empty()) return TilePlan{{}, {}, true};
  const int width = std::max(1, workspace.width());
  const int height = std::max(1, workspace.height());
  auto w = [](const QSize& s) { return s.width(); };
  auto h = [](const QSize& s) { return s.height(); };
  const std::vector<Shelf> rows = shelve(sizes, width, w, h);
  if (fitsIn(rows, width, height)) return place(sizes, rows, width, height, false);
  const std::vector<Shelf> columns = shelve(sizes, height, h, w);
  if (fitsIn(columns, height, width)) return place(sizes, columns, height, width, true);
  // Neither fits: overlap along the side that runs over the least.
  const double rowsOver = double(totalDepth(rows)) / height;
  const double columnsOver = double(totalDepth(columns)) / width;
  return rowsOver <= columnsOver ? place(sizes, rows, width, height, false)
                                 : place(sizes, columns, height, width, true);
}

}  // namespace kp
