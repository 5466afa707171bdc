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

// Sets the Tab order of the controls in `form` to their reading order: rows from top to bottom,
// left to right within a row, a column of a row from top to bottom; the controls of a frame or
// panel together, in their own reading order. Controls that overlap keep their table order.
void setReadingTabOrder(QWidget* form);

// Each text box and combo box of `form` without a caption of its own takes the label beside it
// (on its left, or just above it) as its buddy, which names it to assistive tools.
void setLabelBuddies(QWidget* form);

// Names what shows no text of its own: a button with only a picture by its tip, a grid by its
// frame (or its window) as a table.
void nameUnnamedControls(QWidget* form);

class FormControls {
 public:
  // Creates the controls; whenever the window is shown, its Tab order is set again from the
  // controls' places, those the window added outside the table included.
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
