/*
 * Lays out captions as tabs in rows over an empty panel, paints them with the current style and
 * exposes them to assistive tools. Mouse, keyboard and accessible presses all end in choose(),
 * which moves the selection and then emits tabClicked. Geometry is computed lazily: tabRect(),
 * rowCount() and panelRect() call layoutTabs(), which works only when the width differs from the
 * last one or laidOutWidth_ was reset to -1. Tab numbers start at 1 in the strip, while accessible
 * children and rects_ count from 0.
 */
#include "platform/widgets/tabstrip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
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
QString withoutMnemonic(QString text) {
  // After a removal the next character slides into position i and the loop steps over it, so
  // "A&&B" becomes "A&B" and "&File" becomes "File".
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u'&') text.remove(i, 1);  // "&&" keeps one
  return text;
}

// One tab of a strip, as assistive tools see it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabAccessible(TabStrip* strip, int index) : strip_(strip), index_(index) {}
  // The interface stays registered when setTabs() shortens the strip, so it must report itself
  // invalid while its index is beyond the count.
  bool isValid() const override { return strip_ && index_ <= strip_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return strip_ ? strip_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return strip_ ? QAccessible::queryAccessibleInterface(strip_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && strip_ ? withoutMnemonic(strip_->caption(index_)) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!strip_) return QRect();
    // tabRect() is in strip coordinates, but assistive tools expect screen coordinates.
    const QRect r = strip_->tabRect(index_);
    return QRect(strip_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!strip_) return s;
    s.selectable = s.focusable = true;
    s.selected = strip_->SelectedItem() == index_;
    s.focused = s.selected && strip_->hasFocus();
    s.disabled = !strip_->isEnabled();
    s.invisible = !strip_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // Goes through choose(), so a press from an assistive tool emits tabClicked just as a mouse
    // click does; a disabled strip ignores it.
    if (action == pressAction() && strip_ && strip_->isEnabled()) strip_->choose(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<TabStrip> strip_;
  int index_;
};

// Presents the strip as a page tab list whose children are made on demand and then kept, so that a
// tab keeps the same interface between queries.
class TabStripAccessible : public QAccessibleWidget {
 public:
  explicit TabStripAccessible(TabStrip* strip)
      : QAccessibleWidget(strip, QAccessible::PageTabList) {}
  ~TabStripAccessible() override {
    // Registration handed these interfaces to QAccessible's cache, so they are released by id
    // instead of being deleted directly.
    for (QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
  }
  TabStrip* strip() const { return static_cast<TabStrip*>(object()); }
  int childCount() const override { return strip()->count(); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= childCount()) return nullptr;
    // Fills the list in order up to the child asked for: a first request for child 2 creates tabs
    // 1, 2 and 3. The stable pointers are what indexOfChild() compares.
    while (int(tabs_.size()) <= i) {
      auto* tab = new TabAccessible(strip(), int(tabs_.size()) + 1);
      tabs_.push_back(QAccessible::registerAccessibleInterface(tab));
    }
    return QAccessible::accessibleInterface(tabs_[size_t(i)]);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < childCount(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = strip()->mapFromGlobal(QPoint(x, y));
    for (int i = 1; i <= strip()->count(); ++i)
      if (strip()->tabRect(i).contains(at)) return child(i - 1);
    return nullptr;
  }
  // The strip reads as its chosen tab, unless the window named it.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && strip()->accessibleName().isEmpty())
      return withoutMnemonic(strip()->caption(strip()->SelectedItem()));
    return QAccessibleWidget::text(t);
  }

 private:
  // Ids by child index. The list grows in child() and does not shrink with the tab count, so
  // childCount() must come from the strip, not from here.
  mutable std::vector<QAccessible::Id> tabs_;
};

// QAccessible offers class names to its factories; null for other classes lets it go on looking.
QAccessibleInterface* stripAccessible(const QString& key, QObject* object) {
  if (key == QLatin1String("kp::TabStrip"))
    if (auto* s = qobject_cast<TabStrip*>(object)) return new TabStripAccessible(s);
  return nullptr;
}

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
  // Factories are global to the process, so the static installs this one once, however many strips
  // are created.
  static const bool installed = [] {
    QAccessible::installFactory(stripAccessible);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
}

void TabStrip::setTabs(const QStringList& captions) {
  captions_ = captions;
  selected_ = captions_.isEmpty() ? 0 : 1;
  // New captions can come at an unchanged width, which layoutTabs() would take for a finished
  // layout.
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
  // Width is the only input compared here. Whatever else affects the layout, such as captions or
  // font, has to reset laidOutWidth_ to -1, or old rectangles stay in use.
  if (laidOutWidth_ == width()) return;
  laidOutWidth_ = width();
  rects_.assign(size_t(count()), QRect());
  rows_ = 0;
  // At least one pixel, and no tab is wider than the row, so a long caption gets a row to itself
  // instead of running past the edge.
  const int avail = std::max(1, width());
  const QFontMetrics fm = fontMetrics();
  std::vector<int> widths;
  for (const QString& c : captions_)
    widths.push_back(std::min(avail, fm.horizontalAdvance(c) + 2 * kTabPaddingX));
  const int h = rowHeight();
  size_t first = 0;
  while (first < widths.size()) {
    // Takes tabs as long as they fit. With 100 pixels available and widths 40, 50 and 30, the
    // first row holds 40 and 50, and the third tab starts the next row.
    size_t last = first;
    int used = widths[first];
    while (last + 1 < widths.size() && used + widths[last + 1] <= avail) used += widths[++last];
    const int n = int(last - first + 1);
    const int spare = avail - used;
    int x = 0;
    for (int i = 0; i < n; ++i) {
      // The remainder goes to the leftmost tabs one pixel each: 10 spare pixels over 3 tabs add 4,
      // 3 and 3, so the row ends exactly at the strip's edge.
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
    // initFrom() copies the state of the whole strip. Left in place, focus or hover would show on
    // each tab, so these flags are cleared and set again for the selected tab alone.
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
    // The clip covers the shape only; restore() lifts it before the caption and the focus marks
    // are drawn.
    p.save();
    p.setClipRect(tab.rect.adjusted(0, 0, 0, lastRow ? frame.lineWidth + 1 : 0));
    p.drawControl(QStyle::CE_TabBarTabShape, tab);
    p.restore();
    QRect text = tab.rect;
    if (i != selected_) text.translate(0, 1);
    p.drawItemText(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab.palette, isEnabled(), tab.text,
                   QPalette::WindowText);
    if (i == selected_ && hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = tab.rect.adjusted(3, 3, -3, -2);
      focus.backgroundColor = tab.palette.color(QPalette::Window);
      p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
      // The style's mark alone is faint on a tab: a dotted ring around the caption too.
      p.setPen(QPen(tab.palette.color(QPalette::WindowText), 1, Qt::DotLine));
      // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size. On a 60
      // pixel tab this 53 pixel rectangle therefore draws 54 wide, matching the focus rectangle
      // above.
      p.drawRect(tab.rect.adjusted(3, 3, -4, -3));
    }
  }
}

void TabStrip::choose(int index) {
  if (index < 1 || index > count()) return;
  // The selection moves before the signal goes out, so a slot that asks for SelectedItem() gets
  // the new tab.
  setSelectedItem(index);
  if (hasFocus() && QAccessible::isActive()) {
    // Widget focus stays on the strip itself, so the move to another tab is announced as focus on
    // its child, counted from 0.
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(index - 1);
    QAccessible::updateAccessibility(&focus);
  }
  emit tabClicked(index);
}

void TabStrip::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void TabStrip::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void TabStrip::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  // A left press on the panel hits no tab and leaves the selection alone.
  for (int i = 1; i <= count(); ++i) {
    if (tabRect(i).contains(e->position().toPoint())) {
      choose(i);
      return;
    }
  }
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
  // No wrap-around: Left on the first tab and Right on the last go to QWidget, which ignores them
  // so that a parent may handle them.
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
  // A new font changes caption widths and row height while the strip's width stays the same.
  if (e->type() == QEvent::FontChange) laidOutWidth_ = -1;
  if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) update();
}

}  // namespace kp
