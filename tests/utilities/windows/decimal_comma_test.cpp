// The utilities' windows on a desktop whose locale writes decimals with a comma: what the user
// types with a point, and what the settings window shows with one, reads the same as anywhere.
#include <cstring>
#include <fstream>
#include <iterator>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/flexgrid.h"
#include "support/decimal_comma_locale.h"
#include "support/user_input.h"
#include "utilities/windows/impostazioni.h"
#include "utilities/windows/vincita.h"
#include "typing.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

// Copies eight bytes out with memcpy because the offsets used here, 22 and 30, are not aligned for
// a double. A missing or too short file gives -1, which equals none of the expected stakes, so the
// check fails instead of reading past the end.
double storedDouble(const std::string& path, size_t offset) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  double v = -1;
  if (bytes.size() >= offset + sizeof v) std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

class DecimalCommaDesktop : public UtilitiesWindows {
 protected:
  void SetUp() override {
    UtilitiesWindows::SetUp();
    // The amounts follow the desktop's own number format.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
};

TEST_F(DecimalCommaDesktop, SettingsOkKeepsAStakeOfAHalfThatTheWindowShows) {
  KP_UNDER_DECIMAL_COMMA(comma);
  Impostazioni s;
  s.LimiteFrequenza = 250;
  for (int i = 0; i < 5; ++i) {
    s.Quote[i] = 10.5f;
    s.PuntateMinime[i] = 1;
  }
  // 0.5, like 2.25 and 10.5 below, is exact in binary, so the comparisons need no tolerance.
  s.PuntateMinime[0] = 0.5;
  impostazioni() = s;

  auto* w = open<utilities::Impostazioni>("Impostazioni");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(in<QLineEdit>(w, "puntata0")->text(), "0.5");
  EXPECT_EQ(in<QLineEdit>(w, "quota0")->text(), "10.5");
  typeInto(in<QLineEdit>(w, "Limite"), "12.5");
  typeInto(in<QLineEdit>(w, "puntata1"), "2.25");
  clickOn(in<QPushButton>(w, "Salva"));

  // front() runs just when the check fails, so it is not called on an empty list.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  EXPECT_FALSE(isOpen("Impostazioni"));
  // The limit is a whole number: 12.5 goes to its even neighbour, 12.
  EXPECT_EQ(impostazioni().LimiteFrequenza, 12);
  EXPECT_EQ(impostazioni().Quote[0], 10.5f);
  EXPECT_EQ(impostazioni().PuntateMinime[0], 0.5);
  EXPECT_EQ(impostazioni().PuntateMinime[1], 2.25);
  // Two bytes of limit and five four-byte odds make 22, where the first stake starts; the second
  // follows eight bytes later, at 30.
  EXPECT_EQ(storedDouble(files.settings, 22), 0.5);
  EXPECT_EQ(storedDouble(files.settings, 30), 2.25);
}

TEST_F(DecimalCommaDesktop, PotentialWinReadsAStakeTypedWithAPoint) {
  KP_UNDER_DECIMAL_COMMA(comma);
  impostazioni().Quote[0] = 5;
  auto* w = open<utilities::vincita>("vincita");
  ASSERT_NE(w, nullptr);
  typeInto(in<QLineEdit>(w, "Posta0"), "3.5");
  clickOn(in<QPushButton>(w, "Command1"));

  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  auto* grid = in<FlexGrid>(w, "Griglia");
  // The stake was typed with a point, yet the amount appears with the comma of the locale set in
  // SetUp.
  EXPECT_EQ(grid->TextMatrix(1, 1), "20,00");  // 3.5 taken to 4, at odds 5
  EXPECT_EQ(grid->TextMatrix(6, 1), "20,00");
}

}  // namespace
}  // namespace kp::test
