/*
 * Checks the settings window in both directions: the program's settings appear in its boxes, and
 * Ok writes them to the settings file and back into the program. The fixture puts known values
 * into the shared settings before a window opens; a test then fills the boxes, presses a button
 * and compares the message, the window, the file and the settings in memory. A refused form, a
 * cancel or a failed save must leave the settings as they were. The file has a fixed binary
 * layout, which the tests read byte by byte.
 */
#include "utilities/windows/impostazioni.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <QLineEdit>
#include <QPushButton>

#include "utilities/settings_form.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

using utilities::MsgSettingsSpan;
using utilities::MsgSettingsValues;

// A file that cannot be opened gives an empty string, which the size check in the calling test
// catches.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
template <class T>
T at(const std::string& bytes, size_t offset) {
  // Copied with memcpy because the values lie unaligned in the file, such as a float at offset 2.
  // There is no bounds check, so the caller has to assert the size first.
  T v{};
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

class SettingsWindow : public UtilitiesWindows {
 protected:
  void SetUp() override {
    UtilitiesWindows::SetUp();
    Impostazioni s;
    s.LimiteFrequenza = 250;
    // The values are exact in binary and test the display too: with six significant digits,
    // 6000000 could turn into 6e+06 and 1000000.125 would lose its fraction.
    const float odds[5] = {10.5f, 250, 4500, 120000, 6000000};
    const double stakes[5] = {0.5, 1, 1.25, 2, 1000000.125};
    for (int i = 0; i < 5; ++i) {
      s.Quote[i] = odds[i];
      s.PuntateMinime[i] = stakes[i];
    }
    impostazioni() = s;
  }
  utilities::Impostazioni* openSettings() {
    auto* w = open<utilities::Impostazioni>("Impostazioni");
    EXPECT_NE(w, nullptr);
    return w;
  }
  QLineEdit* box(QWidget* w, const std::string& name) { return in<QLineEdit>(w, name.c_str()); }
  // The default odds and stakes are valid, so a test concerned with the limit passes just that.
  void fill(QWidget* w, const char* span,
            std::array<const char*, 5> odds = {"5", "5", "5", "5", "5"},
            std::array<const char*, 5> stakes = {"1", "1", "1", "1", "1"}) {
    box(w, "Limite")->setText(span);
    for (int i = 0; i < 5; ++i) {
      box(w, "quota" + std::to_string(i))->setText(odds[size_t(i)]);
      box(w, "puntata" + std::to_string(i))->setText(stakes[size_t(i)]);
    }
  }
  void ok(QWidget* w) { in<QPushButton>(w, "Salva")->click(); }
};

TEST_F(SettingsWindow, ShowsTheSettingsInItsControls) {
  auto* w = openSettings();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Settings");
  EXPECT_EQ(in<QPushButton>(w, "Salva")->text(), "Ok");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Cancel");
  EXPECT_EQ(box(w, "Limite")->text(), "250");
  const char* odds[5] = {"10.5", "250", "4500", "120000", "6000000"};
  const char* stakes[5] = {"0.5", "1", "1.25", "2", "1000000.125"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(box(w, "quota" + std::to_string(i))->text(), odds[i]) << i;
    EXPECT_EQ(box(w, "puntata" + std::to_string(i))->text(), stakes[i]) << i;
    // The alignment value also holds the vertical bits; the mask leaves the horizontal part for
    // the comparison.
    EXPECT_EQ(box(w, "quota" + std::to_string(i))->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
  }
}

TEST_F(SettingsWindow, ShownAndSavedUnchangedTheValuesStayTheSame) {
  // A copy, not a reference: a reference would follow the save and the comparison would prove
  // nothing.
  const Impostazioni before = impostazioni();
  ok(openSettings());
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(isOpen("Impostazioni"));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(impostazioni().Quote[i], before.Quote[i]);
    EXPECT_EQ(impostazioni().PuntateMinime[i], before.PuntateMinime[i]);
  }
  EXPECT_EQ(impostazioni().LimiteFrequenza, 250);
}

// One typed limit is followed through four forms: the text, the number in the file, the number in
// the program and the text at the next opening. They can differ: a typed 0 is 0 in the file but
// 30000 in the program, and is shown as 0 again.
struct SpanCase {
  const char* name;
  const char* typed;
  int16_t inFile;
  int16_t held;
  const char* shownNextTime;
  friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class SpanIsSaved : public SettingsWindow, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SpanIsSaved, AsTheFileAndTheProgramHoldIt) {
  const SpanCase& c = GetParam();
  auto* w = openSettings();
  fill(w, c.typed, {"5.5", "-5", "30", "400", "5000"}, {"1", "0.5", "2", "3", "4"});
  ok(w);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  EXPECT_FALSE(isOpen("Impostazioni"));

  const std::string bytes = readBytes(files.settings);
  // 62 is 2 bytes of limit, 5 x 4 of odds and 5 x 8 of stakes. The stakes therefore start at 22,
  // and the fifth at 22 + 4 x 8 = 54.
  ASSERT_EQ(bytes.size(), 62u);
  EXPECT_EQ(at<int16_t>(bytes, 0), c.inFile);
  EXPECT_EQ(at<float>(bytes, 2), 5.5f);
  EXPECT_EQ(at<float>(bytes, 6), -5.0f) << "negative odds are kept";
  EXPECT_EQ(at<double>(bytes, 22 + 8), 0.5);
  EXPECT_EQ(at<double>(bytes, 54), 4.0);
  EXPECT_EQ(impostazioni().LimiteFrequenza, c.held);
  EXPECT_EQ(impostazioni().Quote[1], -5.0f);
  EXPECT_EQ(impostazioni().PuntateMinime[4], 4.0);

  auto* again = openSettings();
  EXPECT_EQ(box(again, "Limite")->text(), c.shownNextTime);
}

// 12.5 going down and 13.5 going up shows rounding to the even neighbour; cutting off would give
// 13 for the second, rounding halves up 13 for the first. 30000 is shown as 0 because both stand
// for the same held limit. 32767 is the largest value of the 16-bit field.
INSTANTIATE_TEST_SUITE_P(Settings, SpanIsSaved,
                         ::testing::Values(SpanCase{"Zero", "0", 0, 30000, "0"},
                                           SpanCase{"WholeArchive", "30000", 30000, 30000, "0"},
                                           SpanCase{"HalfDown", "12.5", 12, 12, "12"},
                                           SpanCase{"HalfUp", "13.5", 14, 14, "14"},
                                           SpanCase{"Largest", "32767", 32767, 32767, "32767"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* span;
  std::array<const char*, 5> odds;
  std::array<const char*, 5> stakes;
  const char* message;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class FormIsRefused : public SettingsWindow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FormIsRefused, WithOneMessageAndNothingWritten) {
  const RefusedCase& c = GetParam();
  const Impostazioni before = impostazioni();
  auto* w = openSettings();
  fill(w, c.span, c.odds, c.stakes);
  ok(w);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(isOpen("Impostazioni"));
  // The fixture sets the values in memory and leaves the file absent, so a file that opens here
  // could only come from this save.
  EXPECT_FALSE(std::ifstream(files.settings).good()) << "nothing is written";
  EXPECT_EQ(impostazioni().LimiteFrequenza, before.LimiteFrequenza);
  EXPECT_EQ(impostazioni().Quote[0], before.Quote[0]);
}

// Values the form accepts, so that a case fails just for the box it changes.
constexpr std::array<const char*, 5> kOdds = {"5", "10", "100", "1000", "10000"};
constexpr std::array<const char*, 5> kStakes = {"1", "1", "1", "1", "1"};

// An empty box is refused like a zero. The values are checked before the limit: with odds of 0 and
// a limit of -1, the message is the one about the values. 32768 is one more than the 16-bit field
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Settings, FormIsRefused,
    ::testing::Values(
        RefusedCase{"OddsZero", "10", {"5", "0", "5", "5", "5"}, kStakes, MsgSettingsValues},
        RefusedCase{"OddsEmpty", "10", {"5", "5", "5", "5", ""}, kStakes, MsgSettingsValues},
        RefusedCase{"StakeZero", "10", kOdds, {"1", "1", "0.0", "1", "1"}, MsgSettingsValues},
        RefusedCase{"OddsZeroBeforeAWrongSpan", "-1", {"0", "5", "5", "5", "5"}, kStakes,
                    MsgSettingsValues},
        RefusedCase{"SpanNegative", "-1", kOdds, kStakes, MsgSettingsSpan},
        RefusedCase{"SpanTooLarge", "32768", kOdds, kStakes, MsgSettingsSpan}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindow, EnterMovesThroughTheBoxesToOkWithoutPressingIt) {
  auto* w = openSettings();
  box(w, "Limite")->setFocus();
  // The focus passes through the five odds first and then the five stakes, not pair by pair.
  const char* order[] = {"quota0",   "quota1",   "quota2",   "quota3",   "quota4", "puntata0",
                         "puntata1", "puntata2", "puntata3", "puntata4", "Salva"};
  for (const char* next : order) {
    pressEnter();
    EXPECT_EQ(focusName(), next);
  }
  // The last Enter only brings the focus to the Ok button; a save would have closed the window and
  // written the file.
  EXPECT_TRUE(isOpen("Impostazioni"));
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(std::ifstream(files.settings).good());
}

TEST_F(SettingsWindow, ABoxSelectsItsFirstTenCharactersWhenItGetsTheFocus) {
  auto* w = openSettings();
  QLineEdit* stake = box(w, "puntata4");
  stake->setText("1234567890.125");
  // Moves the focus away first, so that the next line is a real change of focus. QLineEdit selects
  // its whole text when focus arrives by Tab, and the window has to narrow that to 10 of the 14
  // characters.
  box(w, "quota0")->setFocus();
  stake->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(stake->selectedText(), "1234567890");
}

TEST_F(SettingsWindow, CancelChangesNothing) {
  auto* w = openSettings();
  fill(w, "77");
  in<QPushButton>(w, "Command1")->click();
  EXPECT_FALSE(isOpen("Impostazioni"));
  EXPECT_EQ(impostazioni().LimiteFrequenza, 250);
  EXPECT_FALSE(std::ifstream(files.settings).good());
}

TEST_F(SettingsWindow, AFileThatCannotBeWrittenKeepsTheWindowAndTheSettings) {
  files.settings = file("no such folder/setting.dat");
  // The path is captured when the form is registered, so changing files.settings alone would not
  // reach the window. The folder does not exist, which makes the write fail.
  host_.registerForm("Impostazioni",
                     [path = files.settings] { return new utilities::Impostazioni(path); });
  auto* w = openSettings();
  fill(w, "77");
  ok(w);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text.rfind("The settings could not be saved.", 0), 0u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(isOpen("Impostazioni"));
  // The program still holds 250 and not the typed 77, so memory does not run ahead of the file.
  EXPECT_EQ(impostazioni().LimiteFrequenza, 250);
}

}  // namespace
}  // namespace kp::test
