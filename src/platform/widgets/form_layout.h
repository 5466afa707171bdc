#pragma once
// A window's controls declared in one table (name, kind, caption, rectangle in twips, frame),
// created in table order, styled in the house style and found again by name and type.
#include <initializer_list>
#include <map>
#include <string>

#include <QString>
#include <QWidget>

namespace kp {

enum class ControlKind {
  Frame,     // a captioned group box; later rows name it as their parent
  Panel,     // a borderless container without caption; later rows name it as their parent
  Label,     // a label in the input colour
  Caption,   // a label in the window's own colours
  Edit,      // a text box that selects its first `select` characters when it gets the focus
  Button,
  WrapButton,  // a button whose caption wraps onto two lines
  Radio,
  Check,
  Combo,
  Grid,      // a FlexGrid
  TabStrip,  // a TabStrip; the caption lists its tabs, separated by "|"
};

struct ControlSpec {
  const char* name;
  ControlKind kind;
  const char* caption;
  int left, top, width, height;  // twips, relative to the parent's client area
  const char* parent = nullptr;  // a Frame's name; none: the window itself
  int select = 0;                // Edit: characters selected on focus
};

class FormControls {
 public:
  FormControls(QWidget* form, std::initializer_list<ControlSpec> specs);

  QWidget* widget(const char* name) const;
  // The control of `name`, cast to what its kind made; throws std::logic_error on a name the
  // table does not hold or a wrong type, so a typo fails at once.
  template <class T>
  T* get(const char* name) const {
    if (auto* t = qobject_cast<T*>(widget(name))) return t;
    wrongType(name);
  }

 private:
  [[noreturn]] static void wrongType(const char* name);
  std::map<std::string, QWidget*> byName_;
};

}  // namespace kp
