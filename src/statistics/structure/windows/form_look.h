#pragma once
// Two touches of look the structure windows share.
class QWidget;

namespace kp {

class ChildForm;
class FlexGrid;

// The window's client area at its design size: these windows' controls fill it to its edges.
void setDesignClientSize(ChildForm& form, int widthTwips, int heightTwips);

// A label drawn in the frames' dark red rather than the inputs' blue.
void useCaptionColour(QWidget* label);

// The grids' own small font, not the window's: its rows are 240 twips high, the height the
// grids were laid out for, so a table of seven rows shows whole without scroll bars.
void useGridFont(FlexGrid& grid);

}  // namespace kp
