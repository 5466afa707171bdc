/*
 * Forwards to ChildForm::styleFrame, so a caption label takes the style given to frames.
 */
#include "statistics/structure/windows/form_look.h"

#include <QFont>

#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"

namespace kp {

void useCaptionColour(QWidget* label) { ChildForm::styleFrame(label); }

}  // namespace kp
