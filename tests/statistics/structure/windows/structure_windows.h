/*
 * Gives the window tests a common fixture and helpers that turn grids and computed rows into the
 * same nested lists of text, so that the two can be compared directly. A test first calls
 * useArchive, which builds the data and registers the windows on it, then open, and then acts
 * through choose or the controls. The progress bar and message recorder are shared by all windows
 * of a test. Windows must be gone before the archive they read is replaced, and both useArchive
 * and TearDown keep to that order.
 */
#pragma once
// The structure windows in a host of their own, as the main window opens them, with the bar and
// the message boxes recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/settings.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "statistics/structure/formulas.h"
#include "statistics/structure/set_statistics.h"
#include "statistics/structure/windows/register.h"
#include "statistics/structure/windows/set_size_form.h"
#include "support/draws_fixture.h"
#include "support/user_input.h"

namespace kp::test {

using Cells = std::vector<std::vector<QString>>;

// The data rows of a grid, below its header row.
inline Cells cellsOf(const FlexGrid& g) {
  Cells out;
  // Starts below the fixed rows but takes all columns, the fixed label column included, so a row
  // matches a computed one cell for cell.
  for (int r = g.FixedRows(); r < g.Rows(); ++r) {
    std::vector<QString> row;
    for (int c = 0; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
    out.push_back(row);
  }
  return out;
}
inline std::vector<QString> headerOf(const FlexGrid& g) {
  std::vector<QString> out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(0, c));
  return out;
}
inline std::vector<QString> columnOf(const FlexGrid& g, int col) {
  std::vector<QString> out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}
// Puts label, skips and hits in the order of the grid's columns, as the text the window should
// show.
inline Cells cellsOf(const SkipHitRows& rows) {
  Cells out;
  for (const auto& r : rows)
    out.push_back({QString::fromStdString(r.label), QString::fromStdString(r.skipText),
                   QString::fromStdString(r.hitsText)});
  return out;
}
inline Cells cellsOf(const FormulaGrid& grid) {
  Cells out;
  for (const auto& r : grid.rows) {
    std::vector<QString> row;
    // The number of columns in use is blocchi + 2, and cells past it are left out so that the row
    // is as wide as the grid's.
    for (int c = 0; c < grid.blocchi + 2; ++c) row.push_back(QString::fromStdString(r.cells[c]));
    out.push_back(row);
  }
  return out;
}

// Drawings given newest first, as the examples read, dated a few days apart.
inline std::vector<Drawing> newestFirst(const std::vector<NumeriEstrazione>& numbers) {
  std::vector<Drawing> out;
  QDate date(2002, 3, 9);
  for (const auto& n : numbers) {
    out.push_back({date, n});
    // Going back in time keeps the first drawing in the list the newest.
    date = date.addDays(-3);
  }
  return out;
}

inline std::vector<NumeriEstrazione> numbersOf(Drawings& drawings) {
  std::vector<NumeriEstrazione> out;
  for (const Drawing& d : drawings.all()) out.push_back(d.numbers);
  return out;
}

// What a user's key press delivers to the focused control.
inline QString focusName() {
  // Null when no control has the focus, so a failed comparison prints (none) instead of crashing.
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QString("(none)");
}

// A choice in the set-size combo, as the user makes it.
inline void choose(SetSizeForm& w, int k) {
  // The list starts at sets of two, so a set of six is index 4. Qt sends activated for a user's
  // choice and not for setCurrentIndex, hence the explicit emit.
  w.Gruppo->setCurrentIndex(k - 2);
  emit w.Gruppo->activated(k - 2);
}

// The colour a label or frame caption is drawn in.
inline QColor textColour(const QWidget* w) { return ChildForm::captionColour(w); }

// Whether every named control lies whole inside its parent.
inline void expectInside(const QWidget& window, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const QWidget* c = window.findChild<QWidget*>(name);
    // A failed ASSERT leaves this helper only: the remaining names go unchecked and the calling
    // test runs on.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()))
        << name << " at " << c->geometry().x() << "," << c->geometry().y() << " "
        << c->geometry().width() << "x" << c->geometry().height() << " in "
        << c->parentWidget()->width() << "x" << c->parentWidget()->height();
  }
}

// Each test gets a fresh MDI area, bar and message recorder. The settings changed for it are
// global, so SetUp saves them and TearDown puts them back.
class StructureWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLocale_ = QLocale();
    // Fixes the default locale, so that text depending on it is the same on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    savedLimite_ = impostazioni().LimiteFrequenza;
    // Counts hits over the whole archive unless a test sets a shorter span.
    impostazioni().LimiteFrequenza = LimiteTuttoArchivio;
    setProgress(&bar);
    setMessages(&msgs);
    area_.resize(1200, 900);
    area_.show();
    // Focus tests need an active window, and the events must be processed for that to take effect.
    area_.activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The windows go first, while the bar, the recorder and the archive still exist.
    area_.closeAllSubWindows();
    // Closed windows are deleted later by an event; sending it now finishes the deletion before
    // the next steps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMessages(nullptr);
    setProgress(nullptr);
    impostazioni().LimiteFrequenza = savedLimite_;
    QLocale::setDefault(savedLocale_);
    fixture_.reset();
  }

  // The archive the windows read from now on (open windows are closed first).
  Drawings& useArchive(const std::vector<Drawing>& drawings) {
    area_.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture_ = std::make_unique<DrawsFixture>(drawings);
    // Registers the windows again, so that the next opening reads the new drawings and not those
    // of the replaced fixture.
    registerStructureWindows(registry_, fixture_->drawings());
    return fixture_->drawings();
  }
  Database& database() { return fixture_->database(); }

  template <class W>
  W* open(const char* name) {
    // The cast gives null when the window is missing or of another type. That is reported here,
    // but tests still stop on null themselves before using the result.
    auto* w = qobject_cast<W*>(host_.open(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  template <class W = QWidget>
  static W* in(const QWidget* window, const char* name) {
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QMdiSubWindow* frameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
  }
  bool isOpen(const char* name) {
    // Without this a window just closed could still be found while it waits for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return host_.find(name) != nullptr;
  }

  MemoryProgress bar;
  RecordingMessages msgs;

 private:
  QLocale savedLocale_;
  int16_t savedLimite_ = 0;
  QMdiArea area_;
  // Members are built in order of declaration: host_ takes the address of area_ and registry_ a
  // reference to host_, so these three must stay in this order.
  MdiWindowHost host_{&area_};
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
    }
    // Tool registrations are dropped, as these tests open forms.
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
  } registry_{host_};
  std::unique_ptr<DrawsFixture> fixture_;
};

}  // namespace kp::test
