/*
 * Opens the builder windows in a private MDI area and drives them as a user would, through clicks,
 * combo choices and typed text. SetUp creates a new SystemState, installs the recorders for
 * messages, progress and file dialogs, then registers the builders with a registry that passes
 * their factories on to the window host. After that openSistemi and openOrtogonali can open
 * windows by name, and the free helpers find their controls by object name. What the windows do is
 * read back from the shared state, the observer's counters, the recorders and the grids.
 */
#pragma once
// The builders' windows in a small host of their own, over one SystemState, with recorded
// message boxes, file dialogs and progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/common_dialog.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/tabstrip.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "systems/system_state.h"
#include "systems/windows/ortogonali.h"
#include "systems/windows/register.h"
#include "systems/windows/sistemi.h"
#include "support/user_input.h"

namespace kp::test {

using systems::TipoCondizione;

// What the main window would be told.
struct CountingObserver : systems::SystemObserver {
  // The counters only go up. The fixture is built anew for each test, so they start at zero there;
  // a test that checks a later step compares with the value it read before.
  void AbilitaComandiSistema() override { ++enabled; }
  void closeColumnView() override { ++viewsClosed; }
  int enabled = 0;
  int viewsClosed = 0;
};

// A user's click on a control.

template <class W = QWidget>
W* in(QWidget* window, const QString& name) {
  // findChild searches nested children too, so a control inside a frame or a tab page is found by
  // its name alone. A missing name, or a control of another class, records a failure and gives
  // null.
  W* w = window->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}
inline QColor back(QWidget* w) { return w->palette().color(QPalette::Window); }
// The number passed to tabRect is one above the enum value: the kind with value 3 is asked for as
// 4.
inline int tabOf(TipoCondizione kind) { return static_cast<int>(kind) + 1; }

// A user's choice of a tab, and of a set size ("Set of two" .. "Set of six").
inline void chooseTab(sistemi* w, TipoCondizione kind) {
  auto* tabs = in<TabStrip>(w, "TabCond");
  // The press is sent at the centre of the tab's rectangle, so the choice goes through the strip's
  // own mouse handling. sendEvent returns after the event has been handled, and the caller can
  // check the result at once.
  QMouseEvent press(QEvent::MouseButtonPress, tabs->tabRect(tabOf(kind)).center(),
                    tabs->mapToGlobal(tabs->tabRect(tabOf(kind)).center()), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tabs, &press);
}
inline void chooseSize(sistemi* w, int k) {
  auto* box = in<QComboBox>(w, "FormSviluppo");
  // The list starts at two, so k = 2 is index 0 and k = 6 is index 4.
  box->setCurrentIndex(k - 2);
  // Qt emits activated for a user's choice and not for setCurrentIndex, so a handler connected to
  // it would not run without this line.
  emit box->activated(k - 2);
}
inline void choose(QWidget* w, const char* combo, int index) {
  auto* box = in<QComboBox>(w, combo);
  box->setCurrentIndex(index);
  emit box->activated(index);
}
inline void type(QWidget* w, const char* combo, const QString& text) {
  // Needs an editable combo box, since setEditText has no effect without a line edit. No activated
  // signal goes with it, unlike choose.
  in<QComboBox>(w, combo)->setEditText(text);
}
// click() does nothing on a disabled button, so a press that changes nothing may mean that the
// window has disabled it.
inline void press(QWidget* w, const char* button) { in<QPushButton>(w, button)->click(); }
inline void mark(sistemi* w, std::initializer_list<int> numbers) {
  for (int n : numbers) clickOn(in<QLabel>(w, QString("Prev%1").arg(n)));
}
inline void pick(QWidget* w, const QString& prefix, std::initializer_list<int> values) {
  for (int v : values) clickOn(in<QLabel>(w, prefix + QString::number(v)));
}
inline std::vector<std::string> rowTexts(FlexGrid* g, int row) {
  std::vector<std::string> out;
  // Starts at column 0, so the fixed cells are part of the result.
  for (int c = 0; c < g->Cols(); ++c) out.push_back(g->TextMatrix(row, c).toStdString());
  return out;
}

class SystemsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<systems::SystemState>();
    state->setObserver(&observer);
    setMessages(&msgs);
    setProgress(&bar);
    setCommonDialog(&dialog);
    area_.resize(1100, 800);
    area_.show();
    registerSystemsBuilders(registry_, host_, *state,
                            [this](const QString& name, std::function<void()> handler) {
                              // File commands are kept by name instead of going to a menu, and a
                              // test runs one by calling its entry. A second handler under the
                              // same name replaces the first.
                              fileCommands[name.toStdString()] = std::move(handler);
                            });
  }
  void TearDown() override {
    // The windows go while the recorders are still installed, so anything they report on the way
    // out has somewhere to go. subWindowList returns a list of its own, which makes deleting
    // during the loop possible.
    for (auto* sub : area_.subWindowList()) delete sub;
    setCommonDialog(nullptr);
    setProgress(nullptr);
    setMessages(nullptr);
  }

  sistemi* openSistemi() {
    auto* w = qobject_cast<sistemi*>(host_.open(windows::sistemi));
    EXPECT_NE(w, nullptr);
    return w;
  }
  ortogonali* openOrtogonali() {
    auto* w = qobject_cast<ortogonali*>(host_.open(windows::ortogonali));
    EXPECT_NE(w, nullptr);
    return w;
  }
  void closeAll() {
    // The state stays as it is, so a window opened next starts from what the earlier ones left
    // there. Pointers got from openSistemi or openOrtogonali are dangling after this call.
    for (auto* sub : area_.subWindowList()) delete sub;
  }

  // The messages shown since the last call, and a fresh record.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& s : msgs.shown) out.push_back(s.text);
    msgs.shown.clear();
    return out;
  }

  // The kinds in tab order, with their controls' names.
  struct KindNames {
    TipoCondizione kind;
    const char* tab;
    const char* grid;
    const char* add;
    const char* remove;
    const char* on;
  };
  static const std::vector<KindNames>& kindNames() {
    // Built once and shared by the tests; names() hands out references into it, which therefore
    // stay valid. Rows follow the tab order, so a new kind has to be put in its place and not just
    // at the end.
    static const std::vector<KindNames> k = {
        {TipoCondizione::Sums, "Sums", "GrS", "Command20", "Command15", "ChSomme"},
        {TipoCondizione::EvenOdd, "Even - Odd", "GPD", "Command16", "Command10", "ChPD"},
        {TipoCondizione::Distance, "Distance", "GrD", "Command21", "Command14", "ChDis"},
        {TipoCondizione::Breaks, "Breaks", "GrI", "Command19", "Command11", "ChInt"},
        {TipoCondizione::FormulasS6, "Formulas S.6", "Gr1", "Command12", "Command4", "ChF6"},
        {TipoCondizione::FormulasS7, "Formulas S.7", "Gr2", "Command3", "Command5", "ChF7"},
        {TipoCondizione::FormulasS14, "Formulas S.14", "Gr3", "Command9", "Command7", "ChF14"},
        {TipoCondizione::ConsecutivePairs, "Consecutive Pairs", "GrCons", "Command8", "Command13",
         "ChCons"},
        {TipoCondizione::Simmetries, "Simmetries", "GrSim", "Command23", "Command22", "ChSim"},
        {TipoCondizione::Parallelism, "Parallelism", "GrPar", "Command24", "Command25", "ChPar"},
        {TipoCondizione::ConsecutiveNum, "Consecutive Num.", "GrNCons", "Command27", "Command26",
         "ChNCons"},
        {TipoCondizione::AndGroups, "AND Groups", "GrAnd", "Command29", "Command28", "ChAnd"},
        {TipoCondizione::OrGroups, "OR Groups", "GrOr", "Command32", "Command33", "ChOr"},
    };
    return k;
  }
  static const KindNames& names(TipoCondizione kind) {
    for (const KindNames& k : kindNames())
      if (k.kind == kind) return k;
    // A kind without a row gets the first entry, Sums.
    return kindNames().front();
  }
  std::unique_ptr<systems::SystemState> state;
  CountingObserver observer;
  RecordingMessages msgs;
  MemoryProgress bar;
  RecordingCommonDialog dialog;
  std::map<std::string, std::function<void()>> fileCommands;

 private:
  QMdiArea area_;
  // The host points to area_ and registry_ refers to the host, so the three are declared in that
  // order and destroyed in reverse.
  MdiWindowHost host_{&area_};
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
    }
    // Tools are dropped, so their names cannot be opened through this host.
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
  } registry_{host_};

 protected:
  MdiWindowHost& host() { return host_; }
};

}  // namespace kp::test
