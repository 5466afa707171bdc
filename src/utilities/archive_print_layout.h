#pragma once
// The archive printout laid out as pages of positioned lines: the title, the two heading lines
// and one line per drawing (its date text, then its six numbers as two digits), continuing on a
// new page whenever the next line would pass the page's bottom margin. A printer draws the pages
// as they are.
#include <string>
#include <vector>

#include "platform/core/lottery.h"

namespace kp::utilities {

inline constexpr const char* PrintHeading = "Veltrian Lottery Drawings";
inline constexpr const char* PrintTitleFont = "Verdana";
inline constexpr const char* PrintBodyFont = "Courier";

struct PrintFont {
  std::string name;
  double size = 0;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const PrintFont&) const = default;
};

struct PrintItem {
  double x = 0;  // centimetres from the page's left edge
  std::string text;
};

struct PrintLine {
  double y = 0;       // top of the line, centimetres from the page's top edge
  double height = 0;  // the line's height in centimetres
  PrintFont font;
  std::vector<PrintItem> items;  // none for an empty line
};

struct PrintPage {
  std::vector<PrintLine> lines;
};

// Paper and margins in centimetres. The printout's own x positions (1 cm, 4 cm) count from the left
// margin.
struct PrintGeometry {
  double pageWidth = 21.0;
  double pageHeight = 29.7;
  double leftMargin = 1.5;
  double topMargin = 1.5;
  double bottomMargin = 1.5;
};

// Font sizes turned into centimetres. The defaults: lines 1.2 times the point size, Courier's
// characters 0.6 of it wide; a printer with real font metrics passes its own.
struct PrintMetrics {
  double titleLineHeight = 14 * 1.2 * 2.54 / 72;  // Verdana 14
  double bodyLineHeight = 10 * 1.2 * 2.54 / 72;   // Courier 10
  double bodyCharWidth = 10 * 0.6 * 2.54 / 72;    // Courier 10, every character alike
};

struct PrintRow {
  std::string dateText;        // the drawing's date as the locale's short date
  NumeriEstrazione numbers{};  // in stored order
};

// "04" for 4, "17" for 17: numbers above 9 as they are, the others after a "0".
std::string twoDigits(int n);

// `title` is the program's title text. Lines that do not fit on an empty page still get one.
std::vector<PrintPage> layoutArchivePrint(const std::string& title,
                                          const std::vector<PrintRow>& rows,
                                          const PrintGeometry& geometry = {},
                                          const PrintMetrics& metrics = {});

}  // namespace kp::utilities
