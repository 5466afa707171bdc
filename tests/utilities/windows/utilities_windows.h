#pragma once
// The utilities' windows in a small host of their own, with recorded message boxes, the
// settings and configuration of each test, and files in a folder of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/data/settings.h"
#include "platform/widgets/childform.h"
#include "utilities/windows/register.h"

namespace kp::test {

inline void sendKey(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}
// Enter where the focus is, as the user presses it.
inline void pressEnter() {
  if (QWidget* f = QApplication::focusWidget()) sendKey(f, Qt::Key_Return, "\r");
}
inline QString focusName() {
  QWidget* f = QApplication::focusWidget();
  // An editable combo box has the focus in its line edit.
  while (f && f->objectName().isEmpty()) f = f->parentWidget();
  return f ? f->objectName() : QString("(none)");
}

class UtilitiesWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setMessages(&msgs);
    savedSettings_ = impostazioni();
    savedConfig_ = config();
    files.settings = file("setting.dat");
    files.notes = file("appunti.mpf");
    files.registry = file("registry.cfg");
    utilities::registerUtilitiesWindows(registry_, files);
    area_.resize(1000, 800);
    area_.show();
    area_.activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    area_.closeAllSubWindows();
    QApplication::processEvents();
    setMessages(nullptr);
    impostazioni() = savedSettings_;
    setConfig(savedConfig_);
    QLocale::setDefault(savedLocale_);
  }

  std::string file(const char* name) const { return dir.filePath(name).toStdString(); }

  // Opens the window registered as `name`, as the main window would.
  template <class W>
  W* open(const char* name) {
    return static_cast<W*>(host_.open(name));
  }
  bool isOpen(const char* name) const {
    QApplication::processEvents();
    return host_.find(name) != nullptr;
  }
  template <class W = QWidget>
  static W* in(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> t;
    for (const auto& s : msgs.shown) t.push_back(s.text);
    return t;
  }

  QTemporaryDir dir;
  utilities::UtilitiesFiles files;
  RecordingMessages msgs;
  QMdiArea area_;
  MdiWindowHost host_{&area_};
  struct HostRegistry : WindowRegistry {
    explicit HostRegistry(MdiWindowHost& h) : host(h) {}
    void registerForm(const QString& name, FormFactory f) override {
      host.registerForm(name, std::move(f));
    }
    void registerTool(const QString& name, std::function<QWidget*()> f) override {
      tools[name] = std::move(f);
    }
    MdiWindowHost& host;
    std::map<QString, std::function<QWidget*()>> tools;
  } registry_{host_};

 private:
  QLocale savedLocale_;
  Impostazioni savedSettings_;
  Config savedConfig_;
};

}  // namespace kp::test
