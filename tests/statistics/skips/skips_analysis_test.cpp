/*
 * Checks the analysis that takes up to 15 text boxes and a kind of bet and finds the newest
 * drawing holding enough of the entered numbers. Boxes are read in order up to the first empty
 * one, and a wrong number is reported before a shortage of numbers. The result is either a message
 * with the place to put the focus, or the drawing, its numbers and its skip counted back from the
 * newest. Fixed cases use a small archive, and random ones are compared with a direct count.
 */
#include "statistics/skips/skips_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "skips_support.h"

namespace kp::skips {
namespace {

using test::Archive;

// Oldest first; the newest drawing is index 3.
const Archive kArchive = {
    {1, 2, 3, 4, 5, 6},
    {7, 8, 9, 10, 11, 12},
    {3, 17, 22, 30, 36, 41},
    {13, 14, 15, 16, 18, 19},
};

// One row of the table: a message with its focus, or the expected outputs, which are not compared
// when a message is expected.
struct Case {
  const char* name;
  std::vector<std::string> boxes;
  // Counts from 0, so a drawing must hold at least sorti + 1 matches: 0 is a single number, 4 a
  // five-fold.
  int sorti;
  // A refusal ...
  std::string message;
  // Index of the wrong box from 0, one less than the number in the message; -1 when no box gets
  // the focus.
  int focusBox;
  bool focusSorti;
  // ... or the outputs.
  std::string Estratti;
  std::string RitardoLab;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class SkipsAnalysisCases : public ::testing::TestWithParam<Case> {};

TEST_P(SkipsAnalysisCases, GiveTheirMessageOrTheirOutputs) {
  const Case& c = GetParam();
  std::vector<std::string> boxes = c.boxes;
  // The cases list only the boxes they need; the rest become empty text, which ends the reading.
  boxes.resize(15);
  const SkipsAnalysis r = analizzaRitardo(boxes, c.sorti, kArchive);
  EXPECT_EQ(r.message, c.message);
  EXPECT_EQ(r.focusBox, c.focusBox);
  EXPECT_EQ(r.focusSorti, c.focusSorti);
  EXPECT_EQ(r.analysed, c.message.empty());
  if (!r.analysed) return;
  EXPECT_EQ(r.Estratti, c.Estratti);
  EXPECT_EQ(r.RitardoLab, c.RitardoLab);
  if (c.Estratti == "Never drawn") {
    EXPECT_EQ(r.DataLab, "----");
    EXPECT_FALSE(r.drawing);
  } else {
    EXPECT_EQ(r.DataLab, "");
    ASSERT_TRUE(r.drawing);
    // The index counts from the oldest drawing and the skip from the newest: for 7 the skip is 2
    // and the index 4 - 1 - 2 = 1.
    EXPECT_EQ(*r.drawing, kArchive.size() - 1 - size_t(std::stoi(c.RitardoLab)));
  }
}

const std::string kWrong2 = "The number #2 is wrong!";
const std::string kFew = "Too few numbers were entered for this kind of bet";

// 2.5 must read as 2, last drawn 3 drawings ago; rounding up to 3 would give a skip of 1. 42.4 is
// refused although it would round to 42, so the range is checked first. Where 13, 1, an empty box
// and 2 are entered, the 2 must not count, or 1 and 2 would match the oldest drawing. In the case
// that fills all fifteen boxes only the last number, 22, occurs in the archive, so a skip of 1
// proves that box was read.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SkipsAnalysisCases,
    ::testing::Values(
        Case{"SingleInTheNewest", {"13"}, 0, "", -1, false, "13.14.15.16.18.19", "0"},
        Case{"SingleIsTheNumbersSkip", {"7"}, 0, "", -1, false, "7.8.9.10.11.12", "2"},
        Case{"DoubleShowsStoredOrder", {"41", "3"}, 1, "", -1, false, "3.17.22.30.36.41", "1"},
        Case{"NumberTwiceCountsTwice", {"7", "7"}, 1, "", -1, false, "7.8.9.10.11.12", "2"},
        Case{"FiveFoldFound", {"1", "2", "3", "4", "5"}, 4, "", -1, false, "1.2.3.4.5.6", "3"},
        Case{
            "FiveFoldNeverDrawn", {"1", "2", "3", "4", "7"}, 4, "", -1, false, "Never drawn", "--"},
        Case{"FiveFoldWithFourNumbers", {"1", "2", "3", "4"}, 4, kFew, -1, true, "", ""},
        Case{"NoBoxFilledSingle", {}, 0, kFew, -1, true, "", ""},
        Case{"NoBoxFilledFiveFold", {}, 4, kFew, -1, true, "", ""},
        Case{"ZeroInSecondBox", {"5", "0"}, 0, kWrong2, 1, false, "", ""},
        Case{"FortyThreeInSecondBox", {"5", "43"}, 0, kWrong2, 1, false, "", ""},
        Case{"TextInSecondBox", {"5", "x"}, 0, kWrong2, 1, false, "", ""},
        Case{"BlankInSecondBox", {"5", " "}, 0, kWrong2, 1, false, "", ""},
        Case{"WrongBoxBeforeTooFew", {"5", "0"}, 4, kWrong2, 1, false, "", ""},
        Case{"BoxesAfterTheFirstEmptyIgnored",
             {"13", "1", "", "2"},
             1,
             "",
             -1,
             false,
             "Never drawn",
             "--"},
        Case{"WrongBoxAfterTheFirstEmptyIgnored",
             {"13", "", "99"},
             0,
             "",
             -1,
             false,
             "13.14.15.16.18.19",
             "0"},
        Case{"FifteenthBoxWrong",
             {"20", "21", "23", "24", "25", "26", "27", "28", "29", "31", "32", "33", "34", "35",
              "99"},
             0,
             "The number #15 is wrong!",
             14,
             false,
             "",
             ""},
        Case{"AllFifteenBoxesRead",
             {"20", "21", "23", "24", "25", "26", "27", "28", "29", "31", "32", "33", "34", "35",
              "22"},
             0,
             "",
             -1,
             false,
             "3.17.22.30.36.41",
             "1"},
        Case{"HalfRoundsToEven", {"2.5"}, 0, "", -1, false, "1.2.3.4.5.6", "3"},
        Case{"LeadingBlanksAndTrailingText", {" 8a"}, 0, "", -1, false, "7.8.9.10.11.12", "2"},
        Case{"JustAboveFortyTwo", {"42.4"}, 0, "The number #1 is wrong!", 0, false, "", ""},
        Case{"KindOutsideTheList",
             {"5"},
             5,
             "Choose a kind of bet from the list",
             -1,
             true,
             "",
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SkipsAnalysis, EmptyArchiveIsNeverDrawn) {
  const std::vector<std::string> boxes = {"5"};
  // No drawings is an analysed result and not a refusal: the input was valid, it just has no
  // match.
  const auto r = analizzaRitardo(boxes, 0, {});
  EXPECT_TRUE(r.analysed);
  EXPECT_EQ(r.DataLab, "----");
  EXPECT_EQ(r.Estratti, "Never drawn");
  EXPECT_EQ(r.RitardoLab, "--");
}

// Reference: count, for each drawing from the newest, the boxes whose number it holds.
TEST(SkipsAnalysis, MatchesADirectCountOnRandomArchives) {
  std::mt19937 rng(17);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const Archive a = test::randomArchive(200, seed);
    for (int trial = 0; trial < 60; ++trial) {
      const int count = 1 + int(rng() % 15);
      std::vector<std::string> boxes;
      std::vector<int> numbers;
      for (int i = 0; i < count; ++i) {
        // Numbers are valid but may repeat, so the only refusal to expect here is that of too few
        // boxes.
        numbers.push_back(1 + int(rng() % 42));
        boxes.push_back(std::to_string(numbers.back()));
      }
      const int sorti = int(rng() % 5);
      const auto r = analizzaRitardo(boxes, sorti, a);
      // Repeats count as entered numbers, so the number of boxes is compared and not the number of
      // distinct values.
      if (count < sorti + 1) {
        EXPECT_EQ(r.message, kFew);
        continue;
      }
      int found = -1;
      // Goes from the newest drawing back and stops at the first with enough matches, so s is the
      // skip itself.
      for (int s = 0; s < int(a.size()) && found < 0; ++s) {
        const auto& d = a[a.size() - 1 - size_t(s)];
        int matches = 0;
        // Counting per box makes a repeated number match twice: 7 entered two times satisfies a
        // double in a drawing that holds 7 once.
        for (int n : numbers) matches += int(std::count(d.begin(), d.end(), n));
        if (matches >= sorti + 1) found = s;
      }
      ASSERT_TRUE(r.analysed);
      ASSERT_EQ(r.RitardoLab, found < 0 ? std::string("--") : std::to_string(found))
          << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace kp::skips
