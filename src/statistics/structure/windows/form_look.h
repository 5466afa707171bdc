#pragma once
// A touch of look the structure windows share.
class QWidget;

namespace kp {

class ChildForm;
class FlexGrid;

// A label drawn in the frames' dark red rather than the inputs' blue.
void useCaptionColour(QWidget* label);

}  // namespace kp
