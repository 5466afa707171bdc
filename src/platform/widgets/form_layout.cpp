#include "platform/widgets/form_layout.h"

#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/tabstrip.h"

namespace kp {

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
    ChildForm::place(w, s.left, s.top, s.width, s.height);
    if (input) ChildForm::styleInput(w);
    if (!byName_.emplace(s.name, w).second)
      throw std::logic_error(std::string("two controls named ") + s.name);
  }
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
