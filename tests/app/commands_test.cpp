/*
 * Checks the command data without opening a window: the key letters withMnemonics marks in a list
 * of captions, and the icon names carried by the commands behind the toolbar buttons. The mnemonic
 * test runs once for each named case, while the icon test walks the button numbers and looks each
 * one up by its key.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kp {
namespace {

struct MnemonicCase {
  std::string name;
  std::vector<std::string> captions;
  std::vector<std::string> expected;
  // Makes a failure print the case by its name instead of its raw bytes.
  friend void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }
};

class Mnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, EachCaptionGetsAFreeLetter) {
  EXPECT_EQ(withMnemonics(GetParam().captions), GetParam().expected);
}

// The order of captions matters, since earlier ones take their letters first: in File, Exit, Edit
// the E goes to Exit, so Edit falls to its d.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mnemonics,
    ::testing::Values(
        MnemonicCase{"FirstLetters", {"File", "Help"}, {"&File", "&Help"}},
        MnemonicCase{
            "NextLetterWhenTheFirstIsTaken", {"File", "Exit", "Edit"}, {"&File", "&Exit", "E&dit"}},
        MnemonicCase{"ALaterLongWord", {"Sums", "Skips analysis"}, {"&Sums", "Skips &analysis"}},
        MnemonicCase{"ShortWordsHoldNoKey",
                     {"Skips", "Sequence of skips"},
                     {"&Skips", "S&equence of skips"}},
        MnemonicCase{"LettersCompareWithoutCase", {"Alpha", "alpha"}, {"&Alpha", "a&lpha"}},
        MnemonicCase{"DigitsServeToo", {"ab", "42 numbers"}, {"&ab", "&42 numbers"}},
        MnemonicCase{"NoneLeft", {"ab", "ba", "a"}, {"&ab", "&ba", "a"}},
        MnemonicCase{"AnAmpersandOfTheCaptionIsDoubled", {"Tom & Jerry"}, {"&Tom && Jerry"}}),
    [](const ::testing::TestParamInfo<MnemonicCase>& info) { return info.param.name; });

TEST(CommandTable, EveryButtonHasAPictureOfItsOwn) {
  std::vector<std::string> seen;
  for (int n = 1; n <= kToolbarButtons; ++n) {
    const Command* c = commandByKey(toolbarKey(n));
    if (isToolbarPlaceholder(n) || isToolbarSeparator(n)) {
      EXPECT_EQ(c, nullptr) << n;
      continue;
    }
    ASSERT_NE(c, nullptr) << n;
    EXPECT_FALSE(c->icon.empty()) << n;
    // Looked up before the icon is added, so a button is not compared with itself.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c->icon), 0) << c->icon;
    seen.push_back(c->icon);
  }
  EXPECT_EQ(seen.size(), 33u);
}

}  // namespace
}  // namespace kp
