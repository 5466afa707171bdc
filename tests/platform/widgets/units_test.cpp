/*
 * Checks the conversion of 32-bit colour values to QColor and of twips to pixels. Plain colour
 * values carry their channels in their bytes, while those with the top bit set are looked up in
 * the application's palette. Expected sizes are worked out from the screen's own resolution, so
 * the tests don't depend on a particular display.
 */
#include "platform/widgets/units.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <gtest/gtest.h>

namespace kp {
namespace {

struct ColourCase {
  uint32_t value;
  QColor expected;
  // Failures then name the expected colour, such as #c00000.
  friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.expected.name().toStdString(); }
};

class VbColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VbColour, BlueGreenRedBytesBecomeTheColour) {
  // The lowest byte is red, the next green, the third blue: 0x0080FFFF has red FF, green FF and
  // blue 80, which gives QColor(255, 255, 0x80).
  EXPECT_EQ(vbColor(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, VbColour,
                         ::testing::Values(ColourCase{0x000000C0, QColor(0xC0, 0, 0)},  // dark red
                                           ColourCase{0x00C00000, QColor(0, 0, 0xC0)},  // dark blue
                                           ColourCase{0x0000FFFF, QColor(255, 255, 0)},
                                           ColourCase{0x0080FFFF, QColor(255, 255, 0x80)},
                                           ColourCase{0x00FFC0FF, QColor(255, 0xC0, 255)},
                                           ColourCase{0x00C0C0C0, QColor(0xC0, 0xC0, 0xC0)},
                                           ColourCase{0x00FFFFFF, QColor(255, 255, 255)},
                                           ColourCase{0x00000000, QColor(0, 0, 0)}),
                         [](const auto& i) {
                           // Padding to eight digits gives names such as H000000C0, unique because
                           // no value occurs twice in the table.
                           return "H" + QString::number(i.param.value, 16).toUpper().rightJustified(8, '0').toStdString();
                         });

TEST(VbSystemColour, SystemColoursComeFromThePalette) {
  const QPalette p = QGuiApplication::palette();
  EXPECT_EQ(vbColor(0x8000000F), p.color(QPalette::Button));
  EXPECT_EQ(vbColor(0x80000005), p.color(QPalette::Base));
  EXPECT_EQ(vbColor(0x80000008), p.color(QPalette::Text));
  EXPECT_EQ(vbColor(0x80000012), p.color(QPalette::ButtonText));
  EXPECT_TRUE(vbColor(0x800000FE).isValid());  // unknown ones still give a colour
}

TEST(VbSystemColour, ApplicationWorkspaceIsADarkGrey) {
  const QColor c = vbColor(0x8000000C);
  // Compared with the window colour of the running palette and not with a fixed shade; the low
  // saturation is what makes it a grey.
  EXPECT_LT(c.lightness(), QGuiApplication::palette().color(QPalette::Window).lightness());
  EXPECT_LT(c.hslSaturation(), 40);
}

TEST(Twips, FourteenHundredFortyToTheInch) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_EQ(twipsToPixelsX(1440), qRound(dpi));
  EXPECT_EQ(twipsToPixelsX(0), 0);
  EXPECT_EQ(twipsToPixelsX(720), qRound(dpi / 2));
  // One pixel is 1440 / dpi twips, 15 at 96 dpi, and rounding to whole pixels can lose part of
  // that. At 96 dpi 1500 twips are exactly 100 pixels and come back unchanged.
  EXPECT_NEAR(pixelsToTwipsX(twipsToPixelsX(1500)), 1500, 1440 / dpi);
  // The four values are converted one by one: left and width with the horizontal scale, top and
  // height with the vertical one.
  EXPECT_EQ(twipsRect(120, 240, 3615, 4695),
            QRect(twipsToPixelsX(120), twipsToPixelsY(240), twipsToPixelsX(3615),
                  twipsToPixelsY(4695)));
}

}  // namespace
}  // namespace kp
