/*
 * Holds a text box that reselects its leading characters on focus, a push button that paints its
 * own wrapped caption, and a wrapper that turns a command's exception into a message box and a
 * false result. In the text box, focusInEvent leaves a flag that the next mouse press uses up.
 */
#include "platform/widgets/inputs.h"

#include <exception>

#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/core/messages.h"

namespace kp {

void FocusSelectEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  setSelection(0, count_);
  justFocused_ = e->reason() == Qt::MouseFocusReason;
}

void FocusSelectEdit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  // The click that brought the focus would otherwise drop the selection at once.
  if (justFocused_) setSelection(0, count_);
  justFocused_ = false;
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  // The style then draws only the button itself; with the text left in, the caption would appear a
  // second time, unwrapped.
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, opt.palette, isEnabled(), text(),
                 QPalette::ButtonText);
}

bool runGuarded(const char* failure, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    messages().show(std::string(failure) + "\n" + e.what(), MsgIcon::Critical, MsgButtons::Ok);
    return false;
  }
}

}  // namespace kp
