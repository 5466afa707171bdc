/*
 * Implements MessageService with modal Qt boxes, holding the parent window and the program title
 * that show() uses when it has nothing better.
 */
#pragma once
// The message boxes the user sees.
#include <QWidget>

#include "platform/core/messages.h"

namespace kp {

class QtMessages : public MessageService {
 public:
  explicit QtMessages(QWidget* parent, QString programTitle) : parent_(parent), title_(std::move(programTitle)) {}
  MsgAnswer show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                 const std::string& title) override;

 private:
  QWidget* parent_;
  QString title_;
};

}  // namespace kp
