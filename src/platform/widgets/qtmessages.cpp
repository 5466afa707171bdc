#include "platform/widgets/qtmessages.h"

#include <QMessageBox>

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
  QMessageBox box(qicon, title.empty() ? title_ : QString::fromStdString(title),
                  QString::fromStdString(text), qbuttons, parent_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(first);
  box.setEscapeButton(escape);
  box.exec();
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
