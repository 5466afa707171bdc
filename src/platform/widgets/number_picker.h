#pragma once
// A number a user picks by clicking it or, from the keyboard, by Space: the numbers of a
// prognostic, of a highlight, of the fixed and group pickers. The numbers of one container form
// one stop of the Tab order; the arrow keys move between them.
#include <QLabel>

namespace kp {

class NumberPicker : public QLabel {
  Q_OBJECT
 public:
  NumberPicker(int value, QWidget* parent);
  int value() const { return value_; }
  // What a click or Space does.
  void pick();

 signals:
  void clicked(int value);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The one number of this container that Tab stops at: this one after it had the focus, and
  // another enabled one when this one is disabled.
  void takeTabStop();
  static void keepTabStop(QWidget* container);
  NumberPicker* neighbour(int key) const;

  int value_;
};

}  // namespace kp
