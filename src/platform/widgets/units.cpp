/*
 * Converts lengths between twips and pixels, and 32-bit colour numbers to QColor, which two
 * helpers put into a widget's palette. Screen DPI and application palette are read on each call,
 * so results follow their current values. Without a GUI application, 96 DPI and a light grey
 * palette stand in.
 */
#include "platform/widgets/units.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace kp {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

double dpiX() {
  // The cast gives null both with no application and with a plain QCoreApplication, neither of
  // which has screens to ask.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
  return kFallbackDpi;
}

double dpiY() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
  return kFallbackDpi;
}

QPalette palette() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QGuiApplication::palette();
  // Qt derives the other roles from this one button colour.
  return QPalette(QColor(0xF0, 0xF0, 0xF0));
}

// Several indexes share a palette role, and one outside 0x00 to 0x18 gives the button colour.
QColor systemColour(uint32_t index) {
  const QPalette p = palette();
  switch (index) {
    case 0x00: return p.color(QPalette::Button);               // scroll bars
    case 0x01: return p.color(QPalette::Dark);                 // desktop
    case 0x02: return p.color(QPalette::Highlight);            // active caption
    case 0x03: return p.color(QPalette::Mid);                  // inactive caption
    case 0x04: return p.color(QPalette::Window);               // menu bar
    case 0x05: return p.color(QPalette::Base);                 // window background
    case 0x06: return p.color(QPalette::Shadow);               // window frame
    case 0x07: return p.color(QPalette::WindowText);           // menu text
    case 0x08: return p.color(QPalette::Text);                 // window text
    case 0x09: return p.color(QPalette::HighlightedText);      // caption text
    case 0x0A:                                                 // active border
    case 0x0B: return p.color(QPalette::Button);               // inactive border
    case 0x0C: return p.color(QPalette::Dark).darker(150);     // application workspace
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);               // button face
    case 0x10: return p.color(QPalette::Dark);                 // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x13: return p.color(QPalette::Disabled, QPalette::WindowText);  // inactive caption text
    case 0x14: return p.color(QPalette::Light);                // 3D highlight
    case 0x15: return p.color(QPalette::Shadow);               // 3D dark shadow
    case 0x16: return p.color(QPalette::Midlight);             // 3D light
    case 0x17: return p.color(QPalette::ToolTipText);
    case 0x18: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Button);
  }
}

}  // namespace

// At 96 DPI a pixel is 15 twips: 1000 twips round to 67 pixels, which convert back to 1005, so a
// round trip can drift.
int twipsToPixelsX(int twips) { return qRound(twips * dpiX() / kTwipsPerInch); }
int twipsToPixelsY(int twips) { return qRound(twips * dpiY() / kTwipsPerInch); }
int pixelsToTwipsX(int pixels) { return qRound(pixels * kTwipsPerInch / dpiX()); }
int pixelsToTwipsY(int pixels) { return qRound(pixels * kTwipsPerInch / dpiY()); }

QRect twipsRect(int left, int top, int width, int height) {
  // Sizes are rounded apart from positions: at 96 DPI left 7 and width 7 both become 0, though an
  // edge at 14 twips would round to 1.
  return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
               twipsToPixelsY(height));
}

QColor vbColor(uint32_t value) {
  // The top bit selects a system colour and only the low byte is its index. Otherwise red is the
  // low byte: 0x000000FF is pure red, and bits 24 to 30 are ignored.
  if (value & 0x80000000u) return systemColour(value & 0xFFu);
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void setTextColour(QWidget* w, uint32_t colour) {
  QPalette p = w->palette();
  const QColor c = vbColor(colour);
  // Labels, entry fields and buttons take their text from different roles. Setting all three,
  // without naming a colour group, also colours disabled text.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, c);
  w->setPalette(p);
}

void setBackColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  // A label does not fill its own background by default, so the palette change alone would not
  // show.
  w->setAutoFillBackground(true);
}

}  // namespace kp
