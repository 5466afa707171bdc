#pragma once
// The skip windows opened as the main window opens them (in a host over an MDI area), on fixture
// archives, with recorded message boxes and progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/settings.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "support/draws_fixture.h"
#include "support/user_input.h"

namespace kp::test {


inline QString focusName() {
  QWidget* f = QApplication::focusWidget();
  // The text box of an editable combo box stands for the combo box.
  if (f && f->objectName().isEmpty() && f->parentWidget()) f = f->parentWidget();
  return f ? f->objectName() : QString("(none)");
}

// The texts of a grid's rows under its header, each row's cells from column 0.
inline std::vector<std::vector<QString>> gridRows(const FlexGrid& g) {
  std::vector<std::vector<QString>> rows;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) {
    std::vector<QString> row;
    for (int c = 0; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
    rows.push_back(row);
  }
  return rows;
}

inline const QColor kHighlight = QColor(255, 224, 192);  // &HC0E0FF&

class SkipsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    savedLimite_ = impostazioni().LimiteFrequenza;
    impostazioni().LimiteFrequenza = LimiteTuttoArchivio;
    setMessages(&msgs);
    setProgress(&bar);
    area_.resize(1200, 900);
    area_.show();
    area_.activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    area_.closeAllSubWindows();
    QApplication::processEvents();
    setProgress(nullptr);
    setMessages(nullptr);
    impostazioni().LimiteFrequenza = savedLimite_;
    QLocale::setDefault(savedLocale_);
  }

  // Opens `name`, made by `make` on the fixture archive, as the host does (construct, load, show).
  template <class W, class Make>
  W* open(const std::vector<Drawing>& drawings, const char* name, Make make) {
    fixture_ = std::make_unique<DrawsFixture>(drawings);
    Drawings& d = fixture_->drawings();
    host_.registerForm(name, [&d, make] { return make(d); });
    return qobject_cast<W*>(host_.open(name));
  }

  // Closes `w` as its Close button does, and lets it go at once.
  static void close(ChildForm* w) {
    w->closeForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class T = QWidget>
  static T* in(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Every control of `window` lies inside it: nothing is cut by its lower or right edge.
  static void expectAllInside(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(window) || w->objectName().isEmpty()) continue;
      EXPECT_TRUE(window->rect().contains(w->geometry()))
          << w->objectName().toStdString() << " reaches " << w->geometry().bottom() << " of "
          << window->height();
    }
  }

  RecordingMessages msgs;
  MemoryProgress bar;
  QMdiArea area_;
  MdiWindowHost host_{&area_};
  std::unique_ptr<DrawsFixture> fixture_;

 private:
  QLocale savedLocale_;
  int16_t savedLimite_ = 0;
};

}  // namespace kp::test
