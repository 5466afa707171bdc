#include "platform/widgets/form_layout.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/tabstrip.h"

namespace kp {

namespace {

// The name of a label the table gave a caption, which may name the control beside it; labels
// that show values are filled later and name nothing.
constexpr char kCaptionLabel[] = "kpCaptionLabel";

bool takesFocus(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; }

bool holdsFocusable(const QWidget* w) {
  for (const QWidget* c : w->findChildren<QWidget*>())
    if (takesFocus(c)) return true;
  return false;
}

// What Tab visits in a container: the controls that take the focus, and the frames and panels
// that hold some.
std::vector<QWidget*> tabItems(QWidget* container) {
  std::vector<QWidget*> out;
  for (QWidget* c : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isWindow()) continue;
    if (takesFocus(c) || holdsFocusable(c)) out.push_back(c);
  }
  return out;
}

// A little of each edge is left out: neighbours that touch by a pixel still read as apart.
QRect core(const QWidget* w) { return w->geometry().adjusted(2, 2, -2, -2); }

// Splits `items` into bands along one axis wherever no item crosses the line between them.
std::vector<std::vector<QWidget*>> bands(std::vector<QWidget*> items, bool rows) {
  auto start = [rows](const QWidget* w) { return rows ? core(w).top() : core(w).left(); };
  auto end = [rows](const QWidget* w) { return rows ? core(w).bottom() : core(w).right(); };
  std::stable_sort(items.begin(), items.end(),
                   [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
  std::vector<std::vector<QWidget*>> out;
  int reach = 0;
  for (QWidget* w : items) {
    if (out.empty() || start(w) > reach) {
      out.emplace_back();
      reach = end(w);
    }
    out.back().push_back(w);
    reach = std::max(reach, end(w));
  }
  return out;
}

void appendInReadingOrder(QWidget* container, std::vector<QWidget*>& out);

// Rows first, then the columns of a row, each again split as far as it goes; what cannot be
// split overlaps, and goes from the top, then from the left.
void cut(std::vector<QWidget*> items, std::vector<QWidget*>& out) {
  if (items.size() > 1) {
    for (bool rows : {true, false}) {
      std::vector<std::vector<QWidget*>> parts = bands(items, rows);
      if (parts.size() < 2) continue;
      for (std::vector<QWidget*>& part : parts) cut(std::move(part), out);
      return;
    }
    std::stable_sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
      const QRect ra = a->geometry(), rb = b->geometry();
      return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
  }
  for (QWidget* w : items) {
    if (takesFocus(w))
      out.push_back(w);
    else
      appendInReadingOrder(w, out);
  }
}

void appendInReadingOrder(QWidget* container, std::vector<QWidget*>& out) {
  cut(tabItems(container), out);
}

bool namesItself(const QWidget* w) {
  return !w->accessibleName().isEmpty() ||
         !(qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w));
}

// The caption label beside `w`: on its left in the same row, else just above it.
QLabel* labelBeside(QWidget* w, const std::vector<QLabel*>& free) {
  const QRect r = w->geometry();
  QLabel* best = nullptr;
  int bestGap = 0;
  auto consider = [&](QLabel* l, int gap, int most) {
    if (gap < -4 || gap > most) return;
    if (!best || gap < bestGap) {
      best = l;
      bestGap = gap;
    }
  };
  for (QLabel* l : free) {
    const QRect lr = l->geometry();
    if (lr.top() < r.bottom() && r.top() < lr.bottom() && lr.center().x() < r.left())
      consider(l, r.left() - lr.right() - 1, 60);
  }
  if (best) return best;
  for (QLabel* l : free) {
    const QRect lr = l->geometry();
    if (lr.left() < r.right() && r.left() < lr.right() && lr.center().y() < r.top())
      consider(l, r.top() - lr.bottom() - 1, 30);
  }
  return best;
}

}  // namespace

void setReadingTabOrder(QWidget* form) {
  std::vector<QWidget*> order;
  appendInReadingOrder(form, order);
  for (size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void setLabelBuddies(QWidget* form) {
  std::vector<QWidget*> containers{form};
  for (QWidget* c : form->findChildren<QWidget*>())
    if (!takesFocus(c) && !c->isWindow()) containers.push_back(c);
  for (QWidget* container : containers) {
    std::vector<QLabel*> free;
    std::vector<QWidget*> unnamed;
    for (QObject* o : container->children()) {
      if (auto* l = qobject_cast<QLabel*>(o)) {
        if (l->property(kCaptionLabel).toBool() && !l->text().trimmed().isEmpty() && !l->buddy())
          free.push_back(l);
      } else if (auto* w = qobject_cast<QWidget*>(o); w && !namesItself(w)) {
        unnamed.push_back(w);
      }
    }
    for (QObject* o : container->children())
      if (auto* l = qobject_cast<QLabel*>(o); l && l->buddy())
        unnamed.erase(std::remove(unnamed.begin(), unnamed.end(), l->buddy()), unnamed.end());
    // Nearest pairs first, so that a label names the control it stands closest to.
    for (QWidget* w : unnamed) {
      if (QLabel* l = labelBeside(w, free)) {
        l->setBuddy(w);
        free.erase(std::remove(free.begin(), free.end(), l), free.end());
      }
    }
  }
}

namespace {

bool hasBuddy(const QWidget* w) {
  if (!w->parentWidget()) return false;
  for (const QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->buddy() == w) return true;
  return false;
}

QString containerCaption(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* frame = qobject_cast<const QGroupBox*>(p)) return QString(frame->title()).remove(u'&');
    if (p == form) break;
  }
  return form->windowTitle();
}

// The option or check box just left of `w` in its row, whose caption the box completes.
const QAbstractButton* optionBeside(const QWidget* w) {
  const QRect r = w->geometry();
  const QAbstractButton* best = nullptr;
  for (const QAbstractButton* b :
       w->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (!b->isCheckable() || b->text().isEmpty()) continue;
    const QRect br = b->geometry();
    if (br.top() < r.bottom() && r.top() < br.bottom() && br.right() <= r.left() + 4 &&
        r.left() - br.right() < 60 && (!best || br.right() > best->geometry().right()))
      best = b;
  }
  return best;
}

}  // namespace

void nameUnnamedControls(QWidget* form) {
  // Text boxes that nothing names: by the option beside them, else by their frame (or window)
  // and, when a frame holds several, their place in it.
  std::map<QWidget*, std::vector<QWidget*>> boxes;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                     qobject_cast<QAbstractSpinBox*>(w);
    if (!box || !w->parentWidget() || qobject_cast<QComboBox*>(w->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || !w->accessibleName().isEmpty() ||
        hasBuddy(w))
      continue;
    if (const QAbstractButton* option = optionBeside(w))
      w->setAccessibleName(QString(option->text()).remove(u'&'));
    else
      boxes[w->parentWidget()].push_back(w);
  }
  for (auto& [container, list] : boxes) {
    std::stable_sort(list.begin(), list.end(), [](const QWidget* a, const QWidget* b) {
      const QRect ra = a->geometry(), rb = b->geometry();
      return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    for (size_t i = 0; i < list.size(); ++i) {
      const QString base = containerCaption(list[i], form);
      list[i]->setAccessibleName(list.size() == 1 ? base : base + " " + QString::number(i + 1));
    }
  }
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->accessibleName().isEmpty()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      // A button that shows only a picture is named by its tip.
      if (b->text().isEmpty()) b->setAccessibleName(b->toolTip());
    } else if (auto* grid = qobject_cast<FlexGrid*>(w)) {
      QString name;
      for (QWidget* p = grid->parentWidget(); p && name.isEmpty(); p = p->parentWidget()) {
        if (auto* frame = qobject_cast<QGroupBox*>(p)) name = frame->title();
        if (p == form) name = form->windowTitle();
      }
      grid->setAccessibleName(QString(name).remove(u'&') + " table");
    }
  }
}

namespace {

// Keeps a window's Tab order and labels in step with its controls whenever it is shown.
class ReadingOrderKeeper : public QObject {
 public:
  explicit ReadingOrderKeeper(QWidget* form) : QObject(form) { form->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* form = static_cast<QWidget*>(watched);
      setLabelBuddies(form);
      nameUnnamedControls(form);
      setReadingTabOrder(form);
    }
    return false;
  }
};

}  // namespace

FormControls::FormControls(QWidget* form, std::initializer_list<ControlSpec> specs) {
  for (const ControlSpec& s : specs) {
    QWidget* parent = s.parent ? widget(s.parent) : form;
    const QString caption = QString::fromUtf8(s.caption ? s.caption : "");
    QWidget* w = nullptr;
    bool input = true;
    switch (s.kind) {
      case ControlKind::Frame:
        w = new QGroupBox(caption, parent);
        ChildForm::styleFrame(w);
        input = false;
        break;
      case ControlKind::Panel:
        w = new QWidget(parent);
        input = false;
        break;
      case ControlKind::Label:
        w = new QLabel(caption, parent);
        break;
      case ControlKind::Caption:
        w = new QLabel(caption, parent);
        input = false;
        break;
      case ControlKind::Edit: {
        auto* e = new FocusSelectEdit(s.select, parent);
        e->setText(caption);
        w = e;
        break;
      }
      case ControlKind::Button:
        w = new QPushButton(caption, parent);
        input = false;
        break;
      case ControlKind::WrapButton:
        w = new WrappingButton(caption, parent);
        input = false;
        break;
      case ControlKind::Radio:
        w = new QRadioButton(caption, parent);
        break;
      case ControlKind::Check:
        w = new QCheckBox(caption, parent);
        break;
      case ControlKind::Combo:
        w = new QComboBox(parent);
        break;
      case ControlKind::Grid:
        w = new FlexGrid(parent);
        input = false;
        break;
      case ControlKind::TabStrip: {
        auto* t = new TabStrip(parent);
        t->setTabs(caption.split(u'|'));
        w = t;
        input = false;
        break;
      }
    }
    w->setObjectName(QString::fromUtf8(s.name));
    if ((s.kind == ControlKind::Label || s.kind == ControlKind::Caption) && !caption.isEmpty())
      w->setProperty(kCaptionLabel, true);
    ChildForm::place(w, s.left, s.top, s.width, s.height);
    if (input) ChildForm::styleInput(w);
    if (!byName_.emplace(s.name, w).second)
      throw std::logic_error(std::string("two controls named ") + s.name);
  }
  new ReadingOrderKeeper(form);
}

QWidget* FormControls::widget(const char* name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) throw std::logic_error(std::string("no control named ") + name);
  return it->second;
}

void FormControls::wrongType(const char* name) {
  throw std::logic_error(std::string("the control ") + name + " is of another kind");
}

}  // namespace kp
