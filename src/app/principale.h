#pragma once
// The main window: the frame of every child window, its menus, the toolbar `Toolbar1` and the
// progress bar `Barra`, all built from the one command table.
#include <functional>
#include <map>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>

#include "app/commands.h"
#include "platform/widgets/childform.h"
#include "systems/system_state.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace kp {

class Drawings;
class MdiWindowHost;
class ProgressBarWidget;

class Principale : public QMainWindow, public WindowRegistry, public systems::SystemObserver {
  Q_OBJECT
 public:
  // Takes the open draws archive for the program's life; every area registers its windows.
  explicit Principale(std::unique_ptr<Drawings> drawings, QWidget* parent = nullptr);
  ~Principale() override;

  Drawings& drawings() { return *drawings_; }

  QMdiArea* area() const { return area_; }
  MdiWindowHost& host() { return *host_; }
  ProgressBarWidget* Barra() const { return barra_; }
  QToolBar* Toolbar1() const { return toolbar_; }

  // A menu item (or separator) by control name, a toolbar button by key ("c5"), a top-level
  // menu by control name; nullptr when there is none.
  QAction* menuAction(const QString& control) const;
  QAction* toolbarAction(const QString& key) const;
  QMenu* menu(const QString& control) const;

  // A toolbar press: runs the action of the button whose key is `key`; other keys do nothing.
  void Toolbar1_ButtonClick(const QString& key);
  // Enables the six system commands (menus, then buttons); once enabled they stay so.
  void AbilitaComandiSistema() override;
  // A builder is about to rewrite the store: the column view closes.
  void closeColumnView() override;
  // The current system and its conditions, which the systems windows are handed.
  systems::SystemState& systemState() { return systemState_; }

  // Windows register here (child windows with the host, tool windows with this window).
  void registerForm(const QString& className, FormFactory factory) override;
  void registerTool(const QString& className, std::function<QWidget*()> factory) override;
  // Whether a window of that class name has been registered, as a child or a tool window.
  bool isRegistered(const QString& className) const;
  // The system file commands, whose handlers live with the systems windows.
  void setSystemFileCommand(const QString& name, std::function<void()> handler);
  // What "Exit" does (the default ends the event loop at once); tests replace it.
  void setExitAction(std::function<void()> action);

  // The window's design place and size on screen, its frame included.
  static QRect designGeometry();
  // Back to the design place and size (what restoring from maximised does).
  void restoreDesignGeometry();

  // The "Window" menu's list of open child windows, rebuilt whenever the menu opens.
  void refreshWindowList();
  QList<QAction*> windowListActions() const { return windowList_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void shadeBackground();
  void buildMenus();
  void buildToolbar();
  void run(const Command& c);
  void openTool(const QString& className);
  void tileHorizontally();
  void cascade();
  void activateChild(int step);
  QWidget* accessKeyScope() const;
  void yieldAccessKeys();
  void arrangeIcons();

  std::unique_ptr<Drawings> drawings_;
  QMdiArea* area_ = nullptr;
  std::unique_ptr<MdiWindowHost> host_;
  ProgressBarWidget* barra_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::map<QString, QMenu*> menus_;
  std::map<QString, QAction*> menuActions_;
  std::map<QString, QAction*> toolbarActions_;
  QList<QAction*> windowList_;
  QAction* windowListSeparator_ = nullptr;
  std::map<QAction*, QString> accessKeyTexts_;  // the menu bar's captions with their keys
  QMetaObject::Connection focusWatch_;
  std::map<QString, std::function<QWidget*()>> toolFactories_;
  std::map<QString, QPointer<QWidget>> tools_;
  std::map<QString, std::function<void()>> systemFileCommands_;
  std::function<void()> exit_;
  systems::SystemState systemState_;
};

// The program's title text: "Kestrindel Pro - " and the product's web page.
QString titoloProgramma();

}  // namespace kp
