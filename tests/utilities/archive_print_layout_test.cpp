/*
 * Checks how layoutArchivePrint turns a title and a list of drawings into pages of positioned
 * lines. Each test builds rows, calls the layout with default or altered geometry and metrics, and
 * compares the returned text, fonts and centimetre positions with values worked out from the same
 * inputs. The result is plain data, so nothing has to be printed. The cases run from one drawing
 * and none at all to page breaks, a page with no room and metrics that differ from the defaults.
 */
#include "utilities/archive_print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kp::utilities {
namespace {

const std::string kTitle = "Kestrindel Pro - http://www.kestrindel.example/kxd";
constexpr double kEps = 1e-9;

// The text a reader of the page sees on a line: its items left to right, one blank between.
std::string textOf(const PrintLine& line) {
  // An item that comes while the text is still empty gets no blank before it, so a line without
  // items and a line holding one empty item both read as "".
  std::string s;
  for (const PrintItem& i : line.items) s += (s.empty() ? "" : " ") + i.text;
  return s;
}

PrintRow row(std::string date, NumeriEstrazione n) { return PrintRow{std::move(date), n}; }

TEST(ArchivePrintLayout, HeadingLinesThenOneDrawingOfAOneDayRange) {
  const PrintGeometry g;
  const PrintMetrics m;
  const std::vector<PrintPage> pages =
      layoutArchivePrint(kTitle, {row("3/12/2002", {4, 17, 9, 33, 40, 12})}, g, m);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<PrintLine>& lines = pages[0].lines;
  ASSERT_EQ(lines.size(), 5u);

  const PrintFont verdanaBold{"Verdana", 14, true, false}, verdana{"Verdana", 14, false, false},
      courier{"Courier", 10, false, false};
  const PrintFont fonts[5] = {verdanaBold, verdana, verdana, courier, courier};
  const char* const texts[5] = {kTitle.c_str(), "", "Veltrian Lottery Drawings", "",
                                "3/12/2002 04 17 09 33 40 12"};
  // The expected y is the running sum of the heights above, so the lines must follow each other
  // with no gap. Three lines use the title height and two the body height.
  double y = g.topMargin;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].font, fonts[i]) << i;
    EXPECT_EQ(textOf(lines[i]), texts[i]) << i;
    EXPECT_NEAR(lines[i].y, y, kEps) << i;
    EXPECT_NEAR(lines[i].height, i < 3 ? m.titleLineHeight : m.bodyLineHeight, kEps) << i;
    y += lines[i].height;
  }
  EXPECT_NEAR(lines[0].items[0].x, g.leftMargin + 1, kEps);
  EXPECT_NEAR(lines[2].items[0].x, g.leftMargin + 1, kEps);

  // The date at 1 cm, the numbers from 4 cm, each after the one before and a 0.5 cm gap.
  const std::vector<PrintItem>& items = lines[4].items;
  // One date and six numbers. The assertion stops the test before the loop below reads up to
  // items[6].
  ASSERT_EQ(items.size(), 7u);
  EXPECT_NEAR(items[0].x, g.leftMargin + 1, kEps);
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(items[1 + i].x, g.leftMargin + 4 + i * (2 * m.bodyCharWidth + 0.5), kEps) << i;
}

TEST(ArchivePrintLayout, NoDrawingPrintsTheHeadingsOnly) {
  // An empty list still gives one page, with the four heading lines and no line for a drawing.
  const std::vector<PrintPage> pages = layoutArchivePrint(kTitle, {});
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 4u);
  EXPECT_EQ(textOf(pages[0].lines[2]), "Veltrian Lottery Drawings");
}

TEST(ArchivePrintLayout, NumbersAreTwoDigits) {
  struct C {
    int n;
    const char* text;
  };
  for (const C c : {C{4, "04"}, C{9, "09"}, C{10, "10"}, C{42, "42"}, C{1, "01"}})
    EXPECT_EQ(twoDigits(c.n), c.text);
}

TEST(ArchivePrintLayout, ContinuesOnNewPagesWithoutHeadings) {
  std::vector<PrintRow> rows;
  // The date texts d0 to d149 are all different, so a line that is skipped, repeated or moved
  // shows up in the order check further down.
  for (int i = 0; i < 150; ++i)
    rows.push_back(row("d" + std::to_string(i), {int16_t(1 + i % 42), 2, 3, 4, 5, 6}));
  const PrintGeometry g;  // A4, 1.5 cm margins
  const std::vector<PrintPage> pages = layoutArchivePrint(kTitle, rows, g);
  ASSERT_EQ(pages.size(), 3u);
  // Page 1: 26.7 cm hold the 2.2 cm of headings and 57 lines of 0.42 cm; later pages 63 lines.
  EXPECT_EQ(pages[0].lines.size(), 4u + 57u);
  EXPECT_EQ(pages[1].lines.size(), 63u);
  EXPECT_EQ(pages[2].lines.size(), 150u - 57u - 63u);

  size_t next = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<PrintLine>& lines = pages[p].lines;
    EXPECT_NEAR(lines.front().y, g.topMargin, kEps) << p;
    for (size_t l = 0; l < lines.size(); ++l) {
      // The lower edge of a line may touch the bottom margin but not pass it. kEps absorbs the
      // rounding that builds up when many heights are added.
      EXPECT_LE(lines[l].y + lines[l].height, g.pageHeight - g.bottomMargin + kEps)
          << p << "," << l;
      if (l > 0) {
        EXPECT_NEAR(lines[l].y, lines[l - 1].y + lines[l - 1].height, kEps);
      }
      // The first four lines of page 1 are headings. Every other line must be a drawing, which
      // also proves that later pages do not repeat the headings.
      if (p == 0 && l < 4) continue;
      EXPECT_EQ(lines[l].items.front().text, rows[next].dateText) << "every drawing once, in order";
      ++next;
    }
  }
  // The loop compares only the lines that exist, so this count is what notices drawings missing at
  // the end.
  EXPECT_EQ(next, rows.size());
}

TEST(ArchivePrintLayout, APageTooSmallForALineStillGetsEveryLine) {
  PrintGeometry tiny;
  tiny.pageHeight = 3.0;  // 1.5 + 1.5 margins: no room at all
  const std::vector<PrintPage> pages = layoutArchivePrint(
      kTitle, {row("a", {1, 2, 3, 4, 5, 6}), row("b", {7, 8, 9, 10, 11, 12})}, tiny);
  // Four heading lines and two drawings, each alone on its page, make six. A line that does not
  // fit is still placed when its page is empty, otherwise the layout could never move on.
  ASSERT_EQ(pages.size(), 6u);
  for (const PrintPage& p : pages) EXPECT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(textOf(pages[5].lines[0]), "b 07 08 09 10 11 12");
}

TEST(ArchivePrintLayout, UsesThePrintersOwnMetrics) {
  PrintMetrics m;
  m.titleLineHeight = 1.0;
  m.bodyLineHeight = 0.5;
  m.bodyCharWidth = 0.25;
  PrintGeometry g;
  g.leftMargin = 2;
  g.topMargin = 1;
  const std::vector<PrintPage> pages =
      layoutArchivePrint(kTitle, {row("x", {10, 20, 30, 40, 41, 42})}, g, m);
  const PrintLine& line = pages[0].lines[4];
  // Top margin 1, three title lines of 1.0 and the blank body line of 0.5 put the drawing at y =
  // 4.5.
  EXPECT_NEAR(line.y, 1 + 3 * 1.0 + 0.5, kEps);
  // Each number takes 2 * 0.25 + 0.5 = 1 cm, so the second starts at 2 + 4 + 1 = 7 and the sixth
  // at 2 + 4 + 5 = 11.
  EXPECT_NEAR(line.items[2].x, 2 + 4 + 2 * 0.25 + 0.5, kEps);
  EXPECT_NEAR(line.items[6].x, 2 + 4 + 5 * (2 * 0.25 + 0.5), kEps);
}

}  // namespace
}  // namespace kp::utilities
