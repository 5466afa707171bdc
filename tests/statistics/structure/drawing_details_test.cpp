// `Dettaglio`: one row per drawing, newest first, with its own properties.
#include "statistics/structure/drawing_details.h"

#include <gtest/gtest.h>

#include "structure_fixtures.h"

namespace kp {
namespace {

using test::Archive;
using test::newestFirst;
using Cells = std::vector<std::string>;

// Drops cell 0, so entry i of the result is column i + 1.
Cells shown(const NumeriEstrazione& d) {
  const auto c = detailCells(d);
  return Cells(c.begin() + 1, c.end());
}

TEST(DrawingDetails, RowsOfTheExamples) {
  struct Case {
    NumeriEstrazione d;
    Cells cells;  // columns 1..17
  };
  // The first two cases hold the same numbers with the first two slots swapped. Only columns 13
  // and 15 change, so those depend on the stored order and the others beyond the six numbers do
  // not. Column 7 is the sum, here 9 + 8 + 29 + 14 + 35 + 36 = 131.
  const Case cases[] = {
      {{9, 8, 29, 14, 35, 36},
       {"9", "8", "29", "14", "35", "36", "131", "3-3", "0-2-1-0-1-2-0", "0-3-0-0-2-1", "3-0-3",
        "1", "5", "2", "1", "2", "2"}},
      {{8, 9, 29, 14, 35, 36},
       {"8", "9", "29", "14", "35", "36", "131", "3-3", "0-2-1-0-1-2-0", "0-3-0-0-2-1", "3-0-3",
        "1", "4", "2", "2", "2", "2"}},
      {{1, 9, 17, 25, 33, 41},
       {"1", "9", "17", "25", "33", "41", "126", "0-6", "1-1-1-0-1-1-1", "1-1-1-1-1-1", "2-2-2",
        "8", "0", "1", "0", "0", "0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.d), c.cells);
}

TEST(DrawingDetails, ChainsAndRisingPairs) {
  struct Case {
    NumeriEstrazione d;
    const char *cons, *twoCons;
  };
  // Column 14 is the longest run of consecutive numbers in whatever order they are stored, so 19
  // down to 14 still gives 6. Column 15 counts neighbouring slots that rise by one: five for 14 to
  // 19, none for the reverse, one (35, 36) in the last case.
  const Case cases[] = {
      {{14, 15, 16, 17, 18, 19}, "6", "5"},
      {{19, 18, 17, 16, 15, 14}, "6", "0"},
      {{1, 3, 10, 20, 30, 42}, "1", "0"},
      {{9, 8, 20, 30, 35, 36}, "2", "1"},
  };
  for (const auto& c : cases) {
    const auto cells = detailCells(c.d);
    EXPECT_EQ(cells[14], c.cons) << cells[1];
    EXPECT_EQ(cells[15], c.twoCons) << cells[1];
  }
}

TEST(DrawingDetails, NewestFirstUpToTheSpan) {
  const Archive a =
      newestFirst({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}});
  const auto one = detailRows(a, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].cells[1], "1");
  // Rows go newest first, but archiveIndex counts from the oldest drawing, so the newest of three
  // has index 2.
  EXPECT_EQ(one[0].archiveIndex, 2u);
  EXPECT_TRUE(one[0].cells[0].empty());

  // A span larger than the archive lists what there is.
  const auto all = detailRows(a, 50);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].cells[1] + "," + all[1].cells[1] + "," + all[2].cells[1], "1,7,13");
  EXPECT_EQ(all[2].archiveIndex, 0u);
}

TEST(DrawingDetails, EmptyArchiveListsNothing) { EXPECT_TRUE(detailRows(Archive{}, 50).empty()); }

TEST(DrawingDetails, ColoursByColumn) {
  // Column 0 has no colour of its own. The loop below indexes this array up to ColonneDettaglio,
  // so a new column needs an entry here.
  const std::optional<uint32_t> expected[] = {
      {},         0x0080C0FF, 0x0080C0FF, 0x0080C0FF, 0x0080C0FF, 0x0080C0FF,
      0x0080C0FF, 0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF, 0x00C0FFC0, 0x00FFC0FF,
      0x00E0E0E0, 0x00C0E0FF, 0x0080C0FF, 0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF};
  for (int c = 0; c < ColonneDettaglio; ++c) EXPECT_EQ(detailBackColour(c), expected[c]) << c;
  EXPECT_EQ(detailBackColour(18), std::nullopt);
}

TEST(DrawingDetails, TypedSpans) {
  struct Case {
    const char* text;
    std::optional<int32_t> span;
  };
  // The text is rounded first and then checked against 1 to 32767. "0.5" rounds to 0 and "32767.5"
  // to 32768, so both are refused, while "32767.4" rounds down and passes.
  const Case cases[] = {
      {"50", 50},       {"1", 1},           {"1.5", 2},       {"2.5", 2},
      {"12ab", 12},     {" 3", 3},          {"3001", 3001},   {"5000", 5000},
      {"32767", 32767}, {"32767.4", 32767}, {"32766.5", 32766},  // halves to the even neighbour
      {"0", {}},        {"", {}},           {"abc", {}},      {"0.5", {}},
      {"-4", {}},       {"32767.5", {}},    {"32768", {}},    {"40000", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ultimeEstrazioniDaTesto(c.text), c.span) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kp
