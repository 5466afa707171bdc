#include "platform/widgets/tabstrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace kp {

namespace {
// Room around a caption inside its tab, in pixels.
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 4;
}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void TabStrip::setTabs(const QStringList& captions) {
  captions_ = captions;
  selected_ = captions_.isEmpty() ? 0 : 1;
  laidOutWidth_ = -1;
  update();
}

QString TabStrip::caption(int index) const {
  return index >= 1 && index <= count() ? captions_[index - 1] : QString();
}

void TabStrip::setSelectedItem(int index) {
  if (index < 1 || index > count() || index == selected_) return;
  selected_ = index;
  update();
}

QRect TabStrip::tabRect(int index) const {
  layoutTabs();
  return index >= 1 && index <= int(rects_.size()) ? rects_[size_t(index - 1)] : QRect();
}

int TabStrip::rowCount() const {
  layoutTabs();
  return rows_;
}

QRect TabStrip::panelRect() const {
  layoutTabs();
  const int top = rows_ * rowHeight();
  return QRect(0, top, width(), std::max(0, height() - top));
}

int TabStrip::rowHeight() const { return fontMetrics().height() + 2 * kTabPaddingY; }

// Tabs fill each row in order; a row's spare width is shared among its tabs, so that every row
// spans the whole strip.
void TabStrip::layoutTabs() const {
  if (laidOutWidth_ == width()) return;
  laidOutWidth_ = width();
  rects_.assign(size_t(count()), QRect());
  rows_ = 0;
  const int avail = std::max(1, width());
  const QFontMetrics fm = fontMetrics();
  std::vector<int> widths;
  for (const QString& c : captions_)
    widths.push_back(std::min(avail, fm.horizontalAdvance(c) + 2 * kTabPaddingX));
  const int h = rowHeight();
  size_t first = 0;
  while (first < widths.size()) {
    size_t last = first;
    int used = widths[first];
    while (last + 1 < widths.size() && used + widths[last + 1] <= avail) used += widths[++last];
    const int n = int(last - first + 1);
    const int spare = avail - used;
    int x = 0;
    for (int i = 0; i < n; ++i) {
      const int w = widths[first + size_t(i)] + spare / n + (i < spare % n ? 1 : 0);
      rects_[first + size_t(i)] = QRect(x, rows_ * h, w, h);
      x += w;
    }
    ++rows_;
    first = last + 1;
  }
}

void TabStrip::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = panelRect();
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

  // The selected tab last, so that it stands in front of its neighbours.
  std::vector<int> order;
  for (int i = 1; i <= count(); ++i)
    if (i != selected_) order.push_back(i);
  if (selected_ > 0) order.push_back(selected_);
  for (int i : order) {
    QStyleOptionTab tab;
    tab.initFrom(this);
    tab.shape = QTabBar::RoundedNorth;
    tab.rect = tabRect(i);
    tab.text = caption(i);
    const bool rowStart = tab.rect.left() == 0;
    const bool rowEnd = tab.rect.right() >= width() - 1;
    tab.position = rowStart && rowEnd ? QStyleOptionTab::OnlyOneTab
                   : rowStart         ? QStyleOptionTab::Beginning
                   : rowEnd           ? QStyleOptionTab::End
                                      : QStyleOptionTab::Middle;
    tab.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (i == selected_) {
      tab.state |= QStyle::State_Selected;
      if (hasFocus()) tab.state |= QStyle::State_HasFocus;
    }
    // The shape from the style, the caption centred in it: the style's own label margins are
    // wider than the rows of a strip this size leave.
    // A selected tab reaches down into what lies under it: the panel, or another row of tabs,
    // which it must not cover.
    const bool lastRow = tab.rect.bottom() + 1 >= rows_ * rowHeight();
    p.save();
    p.setClipRect(tab.rect.adjusted(0, 0, 0, lastRow ? frame.lineWidth + 1 : 0));
    p.drawControl(QStyle::CE_TabBarTabShape, tab);
    p.restore();
    QRect text = tab.rect;
    if (i != selected_) text.translate(0, 1);
    p.drawItemText(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab.palette, isEnabled(), tab.text,
                   QPalette::WindowText);
  }
}

void TabStrip::choose(int index) {
  if (index < 1 || index > count()) return;
  setSelectedItem(index);
  emit tabClicked(index);
}

void TabStrip::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  for (int i = 1; i <= count(); ++i) {
    if (tabRect(i).contains(e->position().toPoint())) {
      choose(i);
      return;
    }
  }
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Left && selected_ > 1) return choose(selected_ - 1);
  if (e->key() == Qt::Key_Right && selected_ < count()) return choose(selected_ + 1);
  QWidget::keyPressEvent(e);
}

void TabStrip::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  laidOutWidth_ = -1;
}

void TabStrip::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) laidOutWidth_ = -1;
  if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) update();
}

}  // namespace kp
