/*
 * Implements a clickable number label whose siblings under one parent act as a single keyboard
 * group. The group has no object of its own: its state is the focus policy of each sibling, where
 * StrongFocus marks the one that Tab reaches and ClickFocus the rest. Gaining focus moves that
 * mark, and creating, enabling or disabling a number restores it if no enabled sibling has it.
 * Mouse, Space and assistive tools all end in pick(), which emits the signal.
 */
#include "platform/widgets/number_picker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kp {

namespace {

std::vector<NumberPicker*> enabledPickersOf(QWidget* container) {
  std::vector<NumberPicker*> out;
  if (!container) return out;
  for (NumberPicker* p : container->findChildren<NumberPicker*>(Qt::FindDirectChildrenOnly))
    if (p->isEnabled()) out.push_back(p);
  // Reading order by exact top edge, then left edge: a number placed even one pixel lower sorts
  // after its whole neighbouring row. The stable sort keeps numbers at the same position in child
  // order.
  std::stable_sort(out.begin(), out.end(), [](const NumberPicker* a, const NumberPicker* b) {
    const QRect ra = a->geometry(), rb = b->geometry();
    return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
  });
  return out;
}

// A number reads to an assistive tool as a button that is pressed to pick it.
class PickerAccessible : public QAccessibleWidget {
 public:
  explicit PickerAccessible(NumberPicker* w) : QAccessibleWidget(w, QAccessible::Button) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? static_cast<NumberPicker*>(widget())->text() : name;
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled()) static_cast<NumberPicker*>(widget())->pick();
  }
};

// Qt asks installed factories by class name; returning null for other classes leaves them to the
// remaining factories.
QAccessibleInterface* pickerAccessible(const QString& key, QObject* object) {
  if (key == QLatin1String("kp::NumberPicker"))
    if (auto* p = qobject_cast<NumberPicker*>(object)) return new PickerAccessible(p);
  return nullptr;
}

}  // namespace

NumberPicker::NumberPicker(int value, QWidget* parent)
    : QLabel(QString::number(value), parent), value_(value) {
  // The static initialiser runs once per process, so the factory is installed with the first
  // number and not again for later ones.
  static const bool installed = [] {
    QAccessible::installFactory(pickerAccessible);
    return true;
  }();
  (void)installed;
  setAlignment(Qt::AlignCenter);
  // Set before keepTabStop, which then promotes the first number of a container to StrongFocus and
  // leaves later ones at ClickFocus.
  setFocusPolicy(Qt::ClickFocus);
  keepTabStop(parent);
}

void NumberPicker::pick() { emit clicked(value_); }

// Quick clicks arrive as a press and a double click: each one counts.
void NumberPicker::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  pick();
}

void NumberPicker::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void NumberPicker::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    pick();
    return;
  }
  // With no neighbour, at the ends of the group or for an unrelated key, the event goes on to
  // QLabel.
  if (NumberPicker* next = neighbour(e->key())) {
    next->setFocus(Qt::OtherFocusReason);
    return;
  }
  QLabel::keyPressEvent(e);
}

// Left and Right go through the numbers in reading order, Up and Down to the nearest number of
// the row above or below.
NumberPicker* NumberPicker::neighbour(int key) const {
  const std::vector<NumberPicker*> all = enabledPickersOf(parentWidget());
  const auto at = std::find(all.begin(), all.end(), this);
  if (at == all.end()) return nullptr;
  if (key == Qt::Key_Right) return at + 1 != all.end() ? *(at + 1) : nullptr;
  if (key == Qt::Key_Left) return at != all.begin() ? *(at - 1) : nullptr;
  if (key != Qt::Key_Up && key != Qt::Key_Down) return nullptr;
  const QRect me = geometry();
  const bool down = key == Qt::Key_Down;
  NumberPicker* best = nullptr;
  int bestRow = 0, bestDx = 0;
  for (NumberPicker* p : all) {
    const QRect r = p->geometry();
    // Skips this number, its own row and the rows on the wrong side. QRect's bottom is top +
    // height - 1: a number at top 0 with height 20 has bottom 19, so one at top 20 passes with a
    // row distance of 1.
    if (down ? r.top() < me.bottom() : r.bottom() > me.top()) continue;
    const int row = down ? r.top() - me.bottom() : me.top() - r.bottom();
    const int dx = std::abs(r.center().x() - me.center().x());
    // Row distance decides before sideways distance: a number 1 pixel below and 40 to the side
    // beats one 25 below and straight underneath. On a full tie the earlier one in reading order
    // stays.
    if (!best || row < bestRow || (row == bestRow && dx < bestDx)) {
      best = p;
      bestRow = row;
      bestDx = dx;
    }
  }
  return best;
}

void NumberPicker::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  takeTabStop();
  update();
}

void NumberPicker::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

void NumberPicker::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  QStyleOptionFocusRect opt;
  opt.initFrom(this);
  opt.rect = contentsRect().adjusted(1, 1, -1, -1);
  opt.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  // The style's mark alone is faint on a coloured number: a dotted ring in the text colour too.
  QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
  p.setPen(pen);
  // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so -3
  // on the far sides matches the 2 on the near ones.
  p.drawRect(contentsRect().adjusted(2, 2, -3, -3));
}

void NumberPicker::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) keepTabStop(parentWidget());
}

void NumberPicker::takeTabStop() {
  if (!parentWidget()) return;
  // Disabled siblings are included, so one that was disabled while it was the Tab stop gives up
  // the mark here.
  for (NumberPicker* p : parentWidget()->findChildren<NumberPicker*>(Qt::FindDirectChildrenOnly))
    p->setFocusPolicy(p == this ? Qt::StrongFocus : Qt::ClickFocus);
}

void NumberPicker::keepTabStop(QWidget* container) {
  if (!container) return;
  const std::vector<NumberPicker*> enabled = enabledPickersOf(container);
  for (NumberPicker* p : enabled)
    if (p->focusPolicy() == Qt::StrongFocus) return;
  if (!enabled.empty()) enabled.front()->takeTabStop();
}

}  // namespace kp
