#pragma once
// The printout of the current system laid out as pages of lines: positions in centimetres from
// the top left of the printable area, a font per line, a new page whenever the next line would
// pass the bottom of the page. Plain C++; a printer draws the lines as they come.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/sistema_corrente.h"

namespace kp::systems {

inline constexpr const char* SystemPrintFont = "Verdana";
// Prognostic numbers on the "Prognostic: " line; the others go on the line after it.
inline constexpr int PrognosticFirstLine = 21;

struct PrintFont {
  std::string name;
  double size = 0;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const PrintFont&) const = default;
};

struct PrintLine {
  double x = 0;       // centimetres from the left of the printable area
  double y = 0;       // top of the line, centimetres from the top of the printable area
  double height = 0;  // centimetres
  PrintFont font;
  std::string text;   // empty for an empty line
};

struct PrintPage {
  std::vector<PrintLine> lines;
};

// The printable area in centimetres, and the height of one line in each of the printout's fonts
// (the defaults: 1.2 times the point size; a printer passes its own metrics).
struct PrintArea {
  double width = 19.0;
  double height = 27.7;
};
struct PrintLineHeights {
  double title = 14 * 1.2 * 2.54 / 72;    // Verdana 14 bold
  double heading = 14 * 1.2 * 2.54 / 72;  // Verdana 14
  double body = 12 * 1.2 * 2.54 / 72;     // Verdana 12
};

// The three fonts, as the lines carry them.
PrintFont titleFont();
PrintFont headingFont();
PrintFont bodyFont();

// Every line of the printout in order, with the page (0-based) it falls on. `title` is the
// program's title text. A line taller than an empty page still gets one.
void forEachPrintLine(const SistemaCorrente& system, const std::string& title,
                      const PrintArea& area, const PrintLineHeights& heights,
                      const std::function<void(int page, const PrintLine& line)>& emit);

// The same lines gathered into pages (for small systems and tests).
std::vector<PrintPage> layoutSystemPrint(const SistemaCorrente& system, const std::string& title,
                                         const PrintArea& area = {},
                                         const PrintLineHeights& heights = {});

// "3)  3 7 12 25 33 40 ": the s-th final column, each number followed by one blank.
std::string printedColumn(int32_t s, const Colonna& column, int k);

}  // namespace kp::systems
