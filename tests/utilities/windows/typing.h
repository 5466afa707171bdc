#pragma once
// Typing into a box as the user does: the box takes the focus, its text goes, then one key a
// character.
#include <QLineEdit>

#include "utilities_windows.h"

namespace kp::test {

inline void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  sendKey(box, Qt::Key_Backspace);
  for (QChar ch : text) sendKey(box, 0, QString(ch));
}

}  // namespace kp::test
