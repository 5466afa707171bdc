/*
 * Gives the archive window tests a common fixture, which shows an MDI area, records message boxes
 * and opens the real windows on a database filled by the test. A test opens its window, works the
 * controls it finds with in(), then compares the grid through shown() with the table through
 * countInArchive(). Setup and teardown change a global locale and message sink, so their order
 * matters.
 */
#pragma once
// The two archive windows in a small host of their own, with recorded message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QMouseEvent>

#include "archive/windows/archivio.h"
#include "archive/windows/register.h"
#include "archive/windows/inserimento.h"
#include "platform/widgets/childform.h"
#include "platform/core/messages.h"
#include "platform/widgets/flexgrid.h"
#include "platform/data/locale.h"
#include "support/draws_fixture.h"
#include "support/user_input.h"

namespace kp::test {


inline QString focusName() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QString("(none)");
}

class ArchiveWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the date format, so a date reads 3/9/2002 on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setMessages(&msgs);
    area_.resize(1000, 800);
    area_.show();
    area_.activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    // Windows go first, since they use both the message recorder and the fixture's drawings. The
    // recorder is a member of the test object, so it must be unhooked before that object dies.
    area_.closeAllSubWindows();
    setMessages(nullptr);
    fixture_.reset();
    QLocale::setDefault(savedLocale_);
  }

  // A test that calls this again first closes the old window, which works on the old fixture's
  // drawings.
  void openArchive(const std::vector<Drawing>& drawings) {
    fixture_ = std::make_unique<DrawsFixture>(drawings);
    registerArchiveWindows(registry_, host_, fixture_->drawings());
    archive = static_cast<Archivio*>(host_.open("Archivio"));
    ASSERT_NE(archive, nullptr);
    grid = archive->findChild<FlexGrid*>("Griglia");
    ASSERT_NE(grid, nullptr);
  }
  Inserimento* entry() const { return static_cast<Inserimento*>(host_.find("Inserimento")); }
  template <class W = QWidget>
  W* in(QWidget* window, const char* name) const {
    // Searches children at every depth by object name. A missing control is recorded as a failure,
    // and the null is returned.
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The drawings as the grid shows them, top to bottom.
  std::vector<std::pair<QString, std::vector<int>>> shown() const {
    std::vector<std::pair<QString, std::vector<int>>> rows;
    for (int r = 1; r < grid->Rows(); ++r) {
      std::vector<int> n;
      // toInt() turns text that is not a number into 0.
      for (int c = 1; c <= 6; ++c) n.push_back(grid->TextMatrix(r, c).toInt());
      rows.push_back({grid->TextMatrix(r, 0), n});
    }
    return rows;
  }
  int countInArchive() const {
    // Counts the table itself, so drawings that the grid leaves out are included.
    return fixture_->database().OpenRecordset("SELECT * FROM Zudoruzaredeve")->RecordCount();
  }
  void selectRow(int r) {
    grid->setRow(r);
    grid->setCol(0);
  }

  // A default-made QLocale copies the default in force, here before SetUp() replaces it.
  QLocale savedLocale_;
  QMdiArea area_;
  // The order of declaration counts: the host needs area_, and registry_ needs the host.
  MdiWindowHost host_{&area_};
  // Passes forms on to the host and drops tools, so none can be opened here.
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override { host.registerForm(name, std::move(f)); }
    void registerTool(const QString&, std::function<QWidget*()>) override {}
    MdiWindowHost& host;
  } registry_{host_};
  RecordingMessages msgs;
  std::unique_ptr<DrawsFixture> fixture_;
  Archivio* archive = nullptr;
  FlexGrid* grid = nullptr;
};

}  // namespace kp::test
