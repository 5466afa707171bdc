/*
 * Redirects the Enter keys of a widget to an action through an event filter, and sets up grids
 * with narrow columns.
 */
#include "statistics/skips/windows/form_helpers.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"

namespace kp {

namespace {

class EnterFilter : public QObject {
 public:
  EnterFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        action_();
        // Reports the key as handled, so the widget never sees it.
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void onEnter(QWidget* w, std::function<void()> action) {
  // The widget is the filter's parent and deletes it along with itself.
  auto* filter = new EnterFilter(w, std::move(action));
  w->installEventFilter(filter);
  // lineEdit() is null while a combo box is not editable, so setEditable(true) must come before
  // onEnter().
  if (auto* combo = qobject_cast<QComboBox*>(w))
    if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(filter);
}

void useNarrowColumns(FlexGrid& grid) {
  grid.useCompactFont();
  grid.setTextElideMode(Qt::ElideNone);
}

}  // namespace kp
