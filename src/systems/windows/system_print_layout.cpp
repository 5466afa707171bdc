/*
 * Turns a system into positioned text lines: title, heading, summary, prognostic numbers, then the
 * final columns. A page cursor gives each line its page and top, then passes it straight to the
 * caller's callback, so the pass itself stores no pages. layoutSystemPrint runs the same pass with
 * a callback that collects them.
 */
#include "systems/windows/system_print_layout.h"

#include <algorithm>

#include "systems/windows/riepilogo_text.h"

namespace kp::systems {

namespace {

constexpr double LineX = 1.0;  // every line starts 1 cm in

class Pages {
 public:
  Pages(const PrintArea& area, const std::function<void(int, const PrintLine&)>& emit)
      : area_(area), emit_(emit) {}

  void line(const PrintFont& font, double height, std::string text) {
    // An empty page takes a line of any height, so an oversized one causes no blank page before
    // it. With an area 10 high and lines of 4, the tops are 0 and 4; the third would end at 12, so
    // it starts the next page at 0.
    if (linesOnPage_ > 0 && y_ + height > area_.height) {
      ++page_;
      y_ = 0;
      linesOnPage_ = 0;
    }
    emit_(page_, PrintLine{LineX, y_, height, font, std::move(text)});
    y_ += height;
    ++linesOnPage_;
  }

 private:
  const PrintArea& area_;
  const std::function<void(int, const PrintLine&)>& emit_;
  int page_ = 0;
  double y_ = 0;
  int linesOnPage_ = 0;
};

}  // namespace

PrintFont titleFont() { return {SystemPrintFont, 14, true, false}; }
PrintFont headingFont() { return {SystemPrintFont, 14, false, false}; }
PrintFont bodyFont() { return {SystemPrintFont, 12, false, false}; }

std::string printedColumn(int32_t s, const Colonna& c, int k) {
  std::string text = std::to_string(s) + ")  ";
  for (int i = 1; i <= k; ++i) text += std::to_string(c.Numeri[i]) + " ";
  return text;
}

void forEachPrintLine(const SistemaCorrente& s, const std::string& title, const PrintArea& area,
                      const PrintLineHeights& h,
                      const std::function<void(int, const PrintLine&)>& emit) {
  Pages pages(area, emit);
  const PrintFont body = bodyFont();
  pages.line(titleFont(), h.title, title);
  pages.line(headingFont(), h.heading, "- System Summary -");
  pages.line(body, h.body, "");
  pages.line(body, h.body, "Numbers: " + std::to_string(s.NumeroPronostici));
  pages.line(body, h.body, "Developed in: " + setSizeName(s.DimensioneColonne));
  pages.line(body, h.body, "Type: " + kindName(s));

  // Clamped because it bounds the reads from Pronostico, which start at index 1.
  const int P = std::clamp<int>(s.NumeroPronostici, 0, NumeriTotali);
  std::string prognostic = "Prognostic: ";
  for (int i = 1; i <= P; ++i) {
    prognostic += std::to_string(s.Pronostico[i]) + " ";
    // With 25 numbers, 21 go out beside the label and 4 on a second line; with exactly 21, the
    // second test avoids an empty extra line.
    if (i == PrognosticFirstLine && P > PrognosticFirstLine) {
      pages.line(body, h.body, std::move(prognostic));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      prognostic.clear();
    }
  }
  pages.line(body, h.body, std::move(prognostic));
  pages.line(body, h.body, "");
  pages.line(body, h.body, "");
  pages.line(body, h.body, "Columns: ");

  const int k = std::clamp<int>(s.DimensioneColonne, 0, MaxDimensione);
  const int32_t N = std::clamp<int32_t>(s.NumeroRecordColonne, 0, CapacitaArchivio);
  int32_t seq = 0;
  for (int32_t r = 1; r <= N; ++r) {
    const Colonna& c = s.ArchivioColonne[r];
    // Only final columns take a number: if records 1 and 3 are final and 2 is not, they print as
    // 1) and 2).
    if (c.Finale) pages.line(body, h.body, printedColumn(++seq, c, k));
  }
}

std::vector<PrintPage> layoutSystemPrint(const SistemaCorrente& s, const std::string& title,
                                         const PrintArea& area, const PrintLineHeights& heights) {
  std::vector<PrintPage> pages;
  forEachPrintLine(s, title, area, heights, [&](int page, const PrintLine& line) {
    if (static_cast<size_t>(page) >= pages.size()) pages.resize(static_cast<size_t>(page) + 1);
    pages[static_cast<size_t>(page)].lines.push_back(line);
  });
  return pages;
}

}  // namespace kp::systems
