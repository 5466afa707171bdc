#include "statistics/structure/windows/form_look.h"

#include <QFont>

#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"

namespace kp {

void setDesignClientSize(ChildForm& form, int widthTwips, int heightTwips) {
  form.setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

void useCaptionColour(QWidget* label) { ChildForm::styleFrame(label); }

void useGridFont(FlexGrid& grid) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8.25);
  grid.setFont(f);
}

}  // namespace kp
