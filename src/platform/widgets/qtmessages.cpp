/*
 * Turns a toolkit-neutral message request into a modal QMessageBox, and its outcome back into a
 * MsgAnswer. show() maps the icon and buttons, picks an owner window, blocks in exec(), then
 * restores activation and focus. The clicked button decides the answer, with the escape button's
 * answer as the fallback.
 */
#include "platform/widgets/qtmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace kp {

MsgAnswer QtMessages::show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           const std::string& title) {
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case MsgIcon::None: qicon = QMessageBox::NoIcon; break;
    case MsgIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case MsgIcon::Information: qicon = QMessageBox::Information; break;
    case MsgIcon::Question: qicon = QMessageBox::Question; break;
    case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
  }
  QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
  // Enter presses `first`, Escape presses `escape`; with OkCancel the default stays Ok.
  QMessageBox::StandardButton first = QMessageBox::Ok;
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (buttons) {
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel:
      qbuttons = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case MsgButtons::YesNo:
      qbuttons = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      escape = QMessageBox::No;
      break;
    case MsgButtons::YesNoCancel:
      qbuttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
  }
  // The box belongs to the window that shows it (a window of its own beside the main window
  // too), and the keyboard goes back there, to the control it was in, once the box is answered.
  QWidget* owner = QApplication::activeWindow();
  // A popup, such as an open menu, is too short-lived to own the box, so parent_ does, as it does
  // when no window of the application is active.
  if (!owner || owner->windowType() == Qt::Popup) owner = parent_;
  // exec() runs a nested event loop in which either widget can be deleted; a QPointer then reads
  // as null.
  const QPointer<QWidget> returnTo = owner;
  const QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(qicon, title.empty() ? title_ : QString::fromStdString(title),
                  QString::fromStdString(text), qbuttons, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(first);
  box.setEscapeButton(escape);
  box.exec();
  box.hide();
  if (returnTo && returnTo->isVisible()) {
    returnTo->activateWindow();
    if (focus && focus->window() == returnTo && focus->isVisible())
      focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  // Without a clicked button this is NoButton, which takes the default branch.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: break;
  }
  // Closed some other way: the escape button's answer.
  switch (escape) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Ok;
  }
}

}  // namespace kp
