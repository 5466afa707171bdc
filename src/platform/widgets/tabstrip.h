#pragma once
// A strip of tabs over a panel. The tabs wrap onto as many rows as the strip's width needs, so
// that every tab stays in view; what each tab shows is placed over the panel by its window.
// Assistive tools see the strip as a list of tabs, each named by its caption.
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace kp {

class TabStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TabStrip(QWidget* parent = nullptr);

  void setTabs(const QStringList& captions);
  int count() const { return int(captions_.size()); }
  QString caption(int index) const;  // index 1..count

  // The selected tab, 1..count (0 when there are none). Setting it does not emit tabClicked.
  int SelectedItem() const { return selected_; }
  void setSelectedItem(int index);

  // Where tab `index` is drawn, and the panel under the rows of tabs (strip coordinates).
  QRect tabRect(int index) const;
  QRect panelRect() const;
  int rowCount() const;
  // What a click on tab `index` does (assistive tools press tabs through it).
  void choose(int index);

 signals:
  // A tab was clicked, the selected one included; it is the selected one by now.
  void tabClicked(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // Places the tabs for the strip's width and font, when either changed since the last time.
  void layoutTabs() const;
  int rowHeight() const;

  QStringList captions_;
  int selected_ = 0;
  mutable std::vector<QRect> rects_;  // by index - 1
  mutable int rows_ = 0;
  mutable int laidOutWidth_ = -1;  // -1: to be placed again
};

}  // namespace kp
