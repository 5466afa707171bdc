/*
 * Turns archive rows into pages of lines at fixed positions. The layout function builds each
 * line's items and hands them over in print order; the page writer tracks the height reached,
 * opens a new page when a line would not fit, and gives up its pages at the end.
 */
#include "utilities/archive_print_layout.h"

namespace kp::utilities {

namespace {

constexpr double DateX = 1;
constexpr double NumbersX = 4;
constexpr double NumberGap = 0.5;

class PageWriter {
 public:
  // The first page must exist before any line, because line() reads pages_.back().
  explicit PageWriter(const PrintGeometry& g) : g_(g) { newPage(); }

  void line(const PrintFont& font, double height, std::vector<PrintItem> items) {
    // A page without lines takes a line of any height; otherwise a line too tall for the paper
    // would leave an empty page before it.
    const bool pageHasLines = !pages_.back().lines.empty();
    if (pageHasLines && y_ + height > g_.pageHeight - g_.bottomMargin) newPage();
    pages_.back().lines.push_back(PrintLine{y_, height, font, std::move(items)});
    y_ += height;
  }
  double x(double fromMargin) const { return g_.leftMargin + fromMargin; }
  // Moves the pages out, so line() must not be called afterwards.
  std::vector<PrintPage> take() { return std::move(pages_); }

 private:
  void newPage() {
    pages_.emplace_back();
    y_ = g_.topMargin;
  }
  const PrintGeometry& g_;
  std::vector<PrintPage> pages_;
  double y_ = 0;
};

}  // namespace

std::string twoDigits(int n) { return n > 9 ? std::to_string(n) : "0" + std::to_string(n); }

std::vector<PrintPage> layoutArchivePrint(const std::string& title,
                                          const std::vector<PrintRow>& rows,
                                          const PrintGeometry& geometry,
                                          const PrintMetrics& metrics) {
  PageWriter w(geometry);
  const PrintFont titleFont{PrintTitleFont, 14, true, false};
  const PrintFont headingFont{PrintTitleFont, 14, false, false};
  const PrintFont bodyFont{PrintBodyFont, 10, false, false};

  w.line(titleFont, metrics.titleLineHeight, {{w.x(1), title}});
  // A line without items still moves the position down by its height.
  w.line(headingFont, metrics.titleLineHeight, {});
  w.line(headingFont, metrics.titleLineHeight, {{w.x(1), PrintHeading}});
  w.line(bodyFont, metrics.bodyLineHeight, {});

  for (const PrintRow& r : rows) {
    std::vector<PrintItem> items;
    items.push_back({w.x(DateX), r.dateText});
    // With the default metrics two digits and the gap take 2 * 0.212 + 0.5 = 0.923 cm, so numbers
    // start 4, 4.923 and 5.847 cm from the margin, and so on.
    double x = NumbersX;
    for (const int16_t n : r.numbers) {
      std::string text = twoDigits(n);
      items.push_back({w.x(x), text});
      // The next number starts after this one's text and the gap.
      x += static_cast<double>(text.size()) * metrics.bodyCharWidth + NumberGap;
    }
    w.line(bodyFont, metrics.bodyLineHeight, std::move(items));
  }
  return w.take();
}

}  // namespace kp::utilities
