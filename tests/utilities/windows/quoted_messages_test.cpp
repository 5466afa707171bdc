// The messages the utilities' windows show word for word, met as the user meets them: typing into
// the boxes and clicking the buttons.
#include <filesystem>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "support/user_input.h"
#include "typing.h"
#include "utilities/windows/impostazioni.h"
#include "utilities/windows/progressioni.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

// Runs bad input through two windows and checks the message word for word. The settings suite
// fills three boxes and clicks the save button; the progression suite fills three choices and
// clicks its compute button. A case holds what goes into the boxes plus the expected text, and its
// name labels the test. The fixture supplies the recorded messages and restores the global
// settings afterwards, so a test may overwrite them freely.
struct SettingsCase {
  const char* name;
  const char* span;
  const char* odds;  // typed into "Doubles:"
  const char* stake; // typed into the minimum stake of "Trebles:"
  const char* message;
  friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsMessage : public UtilitiesWindows, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsMessage, IsShownWordForWordAndNothingIsSaved) {
  const SettingsCase& c = GetParam();
  // Known values go in before the window opens, so the checks at the end have something definite
  // to compare with.
  for (int i = 0; i < 5; ++i) {
    impostazioni().Quote[i] = 10;
    impostazioni().PuntateMinime[i] = 1;
  }
  impostazioni().LimiteFrequenza = 250;
  auto* w = open<utilities::Impostazioni>("Impostazioni");
  ASSERT_NE(w, nullptr);
  typeInto(in<QLineEdit>(w, "Limite"), c.span);
  typeInto(in<QLineEdit>(w, "quota1"), c.odds);
  typeInto(in<QLineEdit>(w, "puntata2"), c.stake);
  clickOn(in<QPushButton>(w, "Salva"));

  // A fatal check, because the next lines index the first message. It also proves that two wrong
  // boxes still give a single message.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(isOpen("Impostazioni"));
  EXPECT_FALSE(std::filesystem::exists(files.settings));
  // 250 and 10 differ from what any case types, so a value stored despite the refusal would show
  // here.
  EXPECT_EQ(impostazioni().LimiteFrequenza, 250);
  EXPECT_EQ(impostazioni().Quote[1], 10.0f);
}

// BothWrong pairs span -1 with odds 0 and expects the values message, so that check wins over the
// interval one.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsMessage,
    ::testing::Values(
        SettingsCase{"OddsOfZero", "100", "0", "1", "One or more values are not correct"},
        SettingsCase{"EmptyStake", "100", "5", "", "One or more values are not correct"},
        SettingsCase{"StakeWithoutDigits", "100", "5", "abc", "One or more values are not correct"},
        SettingsCase{"BothWrong", "-1", "0", "1", "One or more values are not correct"},
        SettingsCase{"NegativeSpan", "-1", "5", "1",
                     "Enter a correct interval to refer the frequency calculation to"},
        SettingsCase{"SpanBelowMinusAHalf", "-0.6", "5", "1",
                     "Enter a correct interval to refer the frequency calculation to"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgressionCase {
  const char* name;
  const char* win;
  const char* balls;
  int kind;  // index in "Combination bet:"
  const char* message;
  friend void PrintTo(const ProgressionCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressionMessage : public UtilitiesWindows,
                           public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionMessage, IsShownWordForWordAndNothingIsComputed) {
  const ProgressionCase& c = GetParam();
  for (int i = 0; i < 5; ++i) {
    impostazioni().Quote[i] = 10;
    impostazioni().PuntateMinime[i] = 1;
  }
  auto* w = open<utilities::Progressioni>("Progressioni");
  ASSERT_NE(w, nullptr);
  typeInto(in<QLineEdit>(w, "vincita"), c.win);
  // The keys go to the combo box's inner line edit, which is what typeInto accepts.
  typeInto(in<QComboBox>(w, "NumGt")->lineEdit(), c.balls);
  in<QComboBox>(w, "Sorti")->setCurrentIndex(c.kind);
  clickOn(in<QPushButton>(w, "Command1"));

  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  // A single row means that no result rows were added.
  EXPECT_EQ(in<FlexGrid>(w, "Griglia")->Rows(), 1);
}

// The second case breaks both rules and expects the prize message, so that one comes first. The
// last message has two spaces before the 3.
INSTANTIATE_TEST_SUITE_P(
    Progression, ProgressionMessage,
    ::testing::Values(
        ProgressionCase{"NoMinimumWin", "", "1", 0, "Insert the minimum prize you wish to win"},
        ProgressionCase{"NoMinimumWinAndTooFewBalls", "", "3", 3,
                        "Insert the minimum prize you wish to win"},
        ProgressionCase{"MoreDrawnThanPlayed", "90", "3", 3,
                        "It's impossible to prognosticate  3 balls for the selected kinds of bet"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kp::test
