#pragma once
// Doubles and the main window fixture shared by the main window tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "app/principale.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/widgets/childform.h"
#include "platform/widgets/shell.h"
#include "support/draws_fixture.h"

namespace kp::test {

// A child window that counts how often its load step runs, by class name.
class CountingForm : public ChildForm {
 public:
  explicit CountingForm(const QString& className)
      : ChildForm(className, className + " window", 3000, 2000) {}
  void Form_Load() override { ++loads()[objectName()]; }
  static std::map<QString, int>& loads() {
    static std::map<QString, int> counts;
    return counts;
  }
};

struct RecordingShell : ShellService {
  void openUrl(const QString& url) override { urls.push_back(url); }
  void startProgram(const QString& commandLine) override { programs.push_back(commandLine); }
  std::vector<QString> urls;
  std::vector<QString> programs;
};

// The main window on 120 sample drawings, with recording shell and messages.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config c;
    c.webSite = "http://draws.test";
    setConfig(c);
    setShell(&shell);
    setMessages(&msgs);
    draws = std::make_unique<DrawsFixture>(sampleDrawings(120));
    w = std::make_unique<Principale>(draws->release());
    w->setExitAction([] {});
  }
  void TearDown() override {
    w.reset();
    setShell(nullptr);
    setMessages(nullptr);
  }
  void showActive(QSize size = QSize(1200, 900)) {
    w->resize(size);
    w->show();
    w->activateWindow();
    QApplication::processEvents();
  }
  // Opens a registered window and returns its frame in the workspace.
  QMdiSubWindow* open(const QString& name) {
    QWidget* form = w->host().open(name);
    EXPECT_NE(form, nullptr) << name.toStdString();
    QApplication::processEvents();
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  }

  RecordingShell shell;
  RecordingMessages msgs;
  std::unique_ptr<DrawsFixture> draws;
  std::unique_ptr<Principale> w;
};

}  // namespace kp::test
