#pragma once
// Twips and the program's colour numbers.
#include <cstdint>

#include <QColor>
#include <QRect>

class QWidget;

namespace kp {

int twipsToPixelsX(int twips);  // 1440 twips an inch at the screen's logical DPI
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
QRect twipsRect(int left, int top, int width, int height);

// &H00BBGGRR& to a colour; the system colours (&H80000000& and up: button face &H8000000F&,
// application workspace &H8000000C&, window &H80000005&, ...) to the palette's.
QColor vbColor(uint32_t value);

// A control's text colour (&H00BBGGRR&), whatever kind of control it is.
void setTextColour(QWidget* w, uint32_t colour);
// A control's back colour, painted whole (labels and buttons alike).
void setBackColour(QWidget* w, const QColor& c);

}  // namespace kp
