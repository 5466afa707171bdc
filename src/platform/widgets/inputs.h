#pragma once
// Controls the windows share.
#include <functional>
#include <string>

#include <QLineEdit>
#include <QPushButton>

namespace kp {

// A text box that selects its first `count` characters whenever it gets the focus.
class FocusSelectEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FocusSelectEdit(int count, QWidget* parent = nullptr) : QLineEdit(parent), count_(count) {}

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int count_;
  bool justFocused_ = false;
};

// A push button whose caption wraps onto more lines when it is wider than the button.
class WrappingButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Runs a window's command; an error it throws becomes a critical message box headed by
// `failure`, and the command ends there. Returns whether the command ran through.
bool runGuarded(const char* failure, const std::function<void()>& command);

}  // namespace kp
