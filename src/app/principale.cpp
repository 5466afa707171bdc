#include "app/principale.h"

#include <algorithm>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/icons.h"
#include "app/tiling.h"
#include "archive/windows/register.h"
#include "platform/core/progress.h"
#include "platform/data/config.h"
#include "platform/data/drawings.h"
#include "platform/widgets/progressbar.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_names.h"
#include "statistics/skips/windows/register.h"
#include "statistics/structure/windows/register.h"
#include "systems/windows/register.h"
#include "systems/system_state.h"
#include "systems/windows/register_views.h"
#include "systems/windows/system_print.h"
#include "utilities/windows/register.h"

namespace kp {

namespace {

constexpr uint32_t kApplicationWorkspace = 0x8000000C;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A caption without its access key marker ("&&", a shown '&', stays).
QString withoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      if (text[i + 1] == u'&') {
        out += "&&";
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

QString titoloProgramma() { return "Kestrindel Pro - " + config().webSite + "/kxd"; }

Principale::Principale(std::unique_ptr<Drawings> drawings, QWidget* parent)
    : QMainWindow(parent), drawings_(std::move(drawings)) {
  setObjectName("Principale");
  setWindowTitle(titoloProgramma());
  // Child windows take the program's icon too, not the toolkit's.
  QApplication::setWindowIcon(programIcon());
  setWindowIcon(programIcon());
  setGeometry(designGeometry());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  area_ = new QMdiArea(central);
  area_->setObjectName("MDIForm");
  // Windows reaching past the visible workspace stay within reach.
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  shadeBackground();
  area_->viewport()->installEventFilter(this);
  layout->addWidget(area_, 1);

  barra_ = new ProgressBarWidget(central);
  barra_->setObjectName("Barra");
  barra_->setMinimum(0);
  barra_->setTextVisible(false);
  barra_->setFixedHeight(twipsToPixelsY(255));
  layout->addWidget(barra_);
  setCentralWidget(central);

  host_ = std::make_unique<MdiWindowHost>(area_);
  registerArchiveWindows(*this, *host_, *drawings_);
  registerSkipsWindows(*this, *drawings_);
  registerStructureWindows(*this, *drawings_);
  utilities::registerUtilitiesWindows(*this);
  registerSystemsBuilders(*this, *host_, systemState_, [this](const QString& name, auto handler) {
    setSystemFileCommand(name, std::move(handler));
  });
  registerSystemViews(*this, systemState_, *drawings_);
  setSystemFileCommand("FileOp4_Click",
                       [this] { FileOp4_Click(systemState_, titoloProgramma()); });

  exit_ = [] { QCoreApplication::exit(0); };

  buildMenus();
  buildToolbar();

  setProgress(barra_);
  systemState_.setObserver(this);
}

Principale::~Principale() {
  // The windows going away move the focus: the menus are no longer there to follow it.
  disconnect(focusWatch_);
  qApp->removeEventFilter(this);
  // Child windows go first, while the bar and the host they may use still stand.
  for (QMdiSubWindow* sw : area_->subWindowList()) delete sw;
  for (auto& [name, tool] : tools_)
    if (tool) delete tool.data();
  setProgress(nullptr);
}

// The workspace colour, shaded a little towards the bottom. The shade spans the whole area in
// its own coordinates: the area repaints only what a closed window uncovers, and a shade
// relative to that patch would leave it lighter than its surroundings.
void Principale::shadeBackground() {
  const QColor workspace = vbColor(kApplicationWorkspace);
  QLinearGradient shade(0, 0, 0, std::max(1, area_->viewport()->height()));
  shade.setColorAt(0, workspace.lighter(112));
  shade.setColorAt(1, workspace.darker(112));
  area_->setBackground(QBrush(shade));
}

bool Principale::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_->viewport() && event->type() == QEvent::Resize) shadeBackground();
  // Right before an access key is looked up, in case a control came or went since the focus
  // last moved.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::AltModifier)
    yieldAccessKeys();
  return QMainWindow::eventFilter(watched, event);
}

// The keyboard reaches every menu: each caption gets its mnemonic here, so that the table
// keeps the captions as written.
void Principale::buildMenus() {
  QMenuBar* bar = menuBar();
  std::vector<std::string> topCaptions;
  for (const TopMenu& m : topMenus()) topCaptions.push_back(m.caption);
  const std::vector<std::string> topTexts = withMnemonics(topCaptions);
  std::map<std::string, std::string> shown;  // control name -> caption with its mnemonic
  for (size_t i = 0; i < topMenus().size(); ++i) shown[topMenus()[i].control] = topTexts[i];
  for (const TopMenu& top : topMenus()) {
    std::vector<std::string> controls, captions;
    for (const Command& c : commandTable())
      if (c.menu == top.control && c.control != top.control && c.kind != CommandKind::Separator) {
        controls.push_back(c.control);
        captions.push_back(c.caption);
      }
    const std::vector<std::string> texts = withMnemonics(captions);
    for (size_t i = 0; i < controls.size(); ++i) shown[controls[i]] = texts[i];
  }

  for (const TopMenu& m : topMenus()) {
    if (m.control == "Menu4") continue;  // an item of the bar itself, added with its command
    QMenu* menu = bar->addMenu(q(shown.at(m.control)));
    menu->setObjectName(q(m.control));
    menu->menuAction()->setObjectName(q(m.control));
    menus_[q(m.control)] = menu;
  }
  for (const Command& c : commandTable()) {
    QAction* a = nullptr;
    if (c.menu.empty()) {
      // Reached by its shortcut only: the action lives on the window, in no menu.
      a = new QAction(q(c.caption), this);
      a->setShortcut(QKeySequence(q(c.shortcut)));
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);
    } else if (c.menu == c.control) {
      a = bar->addAction(q(shown.at(c.control)));
    } else if (c.kind == CommandKind::Separator) {
      a = menus_.at(q(c.menu))->addSeparator();
    } else {
      a = menus_.at(q(c.menu))->addAction(q(shown.at(c.control)));
    }
    a->setObjectName(q(c.control));
    menuActions_[q(c.control)] = a;
    if (c.kind == CommandKind::Separator) continue;
    a->setEnabled(c.enabledAtStart);
    connect(a, &QAction::triggered, this, [this, &c] { run(c); });
  }
  QMenu* window = menus_.at("MenuVisualizza");
  windowListSeparator_ = window->addSeparator();
  windowListSeparator_->setVisible(false);
  connect(window, &QMenu::aboutToShow, this, &Principale::refreshWindowList);

  for (QAction* top : bar->actions()) accessKeyTexts_[top] = top->text();

  // The keys of the workspace, wherever the focus is: F10 opens the first menu; the child
  // windows take turns by the keys every multiple-document program has (each child window
  // closes by its own keys, see the host).
  struct WindowKey {
    const char* name;
    QList<QKeySequence> keys;
    std::function<void()> action;
  };
  const WindowKey keys[] = {
      {"MenuKey", {QKeySequence(Qt::Key_F10)},
       [this] {
         QMenu* first = menus_.at(q(topMenus().front().control));
         menuBar()->setActiveAction(first->menuAction());
       }},
      {"NextChild",
       {QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
       [this] { activateChild(1); }},
      {"PreviousChild",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
       [this] { activateChild(-1); }},
  };
  for (const WindowKey& k : keys) {
    auto* a = new QAction(this);
    a->setObjectName(k.name);
    a->setShortcuts(k.keys);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, k.action);
  }
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { yieldAccessKeys(); });
  qApp->installEventFilter(this);
}

// The next (or previous) shown child window in the order they were opened, round from the last
// to the first: every window in turn, not back and forth between the last two.
void Principale::activateChild(int step) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sw : area_->subWindowList(QMdiArea::CreationOrder))
    if (sw->isVisible()) shown << sw;
  if (shown.isEmpty()) return;
  const qsizetype at = shown.indexOf(area_->activeSubWindow());
  const qsizetype n = shown.size();
  QMdiSubWindow* next = at < 0 ? shown.front() : shown[((at + step) % n + n) % n];
  if (next->isMinimized()) next->showNormal();
  area_->setActiveSubWindow(next);
}

// The window the keyboard is in, when it is one whose access keys compete with the menu bar's:
// the child window holding the focus, or a window of its own over this one (the About box).
QWidget* Principale::accessKeyScope() const {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return nullptr;
  QWidget* top = focus->window();
  if (top != this)
    return top->parentWidget() && top->parentWidget()->window() == this ? top : nullptr;
  for (QWidget* p = focus; p && p != this; p = p->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->widget();
  return nullptr;
}

// A menu whose access key the window in use also has gives it up (and its underline) while
// that window has the keyboard: Alt with the letter then reaches the window's control.
void Principale::yieldAccessKeys() {
  std::set<int> taken;
  auto take = [&](const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) taken.insert(key[0].toCombined());
  };
  if (QWidget* scope = accessKeyScope()) {
    for (QWidget* c : scope->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(scope) || !c->isEnabled()) continue;
      if (auto* button = qobject_cast<QAbstractButton*>(c)) {
        take(button->text());
      } else if (auto* label = qobject_cast<QLabel*>(c)) {
        if (label->buddy()) take(label->text());
      } else if (auto* frame = qobject_cast<QGroupBox*>(c)) {
        take(frame->title());
      } else if (auto* tabs = qobject_cast<QTabBar*>(c)) {
        for (int i = 0; i < tabs->count(); ++i) take(tabs->tabText(i));
      }
    }
  }
  for (auto& [action, text] : accessKeyTexts_) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    const bool yield = !key.isEmpty() && taken.count(key[0].toCombined()) != 0;
    const QString shown = yield ? withoutMnemonic(text) : text;
    if (action->text() != shown) action->setText(shown);
  }
}

void Principale::buildToolbar() {
  toolbar_ = addToolBar("Toolbar1");
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  // The pictures are drawn on a 16-pixel grid: sharp at 16 and at twice that.
  const int h = twipsToPixelsY(360);
  toolbar_->setIconSize(QSize(16, 16));
  for (int n = 1; n <= kToolbarButtons; ++n) {
    const QString key = q(toolbarKey(n));
    QAction* a = nullptr;
    if (isToolbarSeparator(n)) {
      a = toolbar_->addSeparator();
    } else if (isToolbarPlaceholder(n)) {
      auto* gap = new QWidget(toolbar_);
      gap->setFixedSize(h / 2, h);
      a = toolbar_->addWidget(gap);
    } else {
      const Command* c = commandByKey(key.toStdString());
      a = toolbar_->addAction(commandIcon(c->icon), q(c->tooltip));
      a->setToolTip(q(c->tooltip));
      a->setEnabled(c->enabledAtStart);
      connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    a->setObjectName(key);
    toolbarActions_[key] = a;
  }
}

QAction* Principale::menuAction(const QString& control) const {
  auto it = menuActions_.find(control);
  return it == menuActions_.end() ? nullptr : it->second;
}

QAction* Principale::toolbarAction(const QString& key) const {
  auto it = toolbarActions_.find(key);
  return it == toolbarActions_.end() ? nullptr : it->second;
}

QMenu* Principale::menu(const QString& control) const {
  auto it = menus_.find(control);
  return it == menus_.end() ? nullptr : it->second;
}

void Principale::Toolbar1_ButtonClick(const QString& key) {
  if (const Command* c = commandByKey(key.toStdString())) run(*c);
}

void Principale::AbilitaComandiSistema() {
  for (const std::string& m : systemCommandMenus()) menuActions_.at(q(m))->setEnabled(true);
  for (int b : systemCommandButtons()) toolbarActions_.at(q(toolbarKey(b)))->setEnabled(true);
}

void Principale::closeColumnView() { host_->close(windows::Visualizza); }

void Principale::registerForm(const QString& className, FormFactory factory) {
  host_->registerForm(className, std::move(factory));
}

void Principale::registerTool(const QString& className, std::function<QWidget*()> factory) {
  toolFactories_[className] = std::move(factory);
}

bool Principale::isRegistered(const QString& className) const {
  return host_->knows(className) || toolFactories_.count(className) != 0;
}

void Principale::setSystemFileCommand(const QString& name, std::function<void()> handler) {
  systemFileCommands_[name] = std::move(handler);
}

void Principale::setExitAction(std::function<void()> action) { exit_ = std::move(action); }

void Principale::run(const Command& c) {
  const QString target = q(c.target);
  switch (c.kind) {
    case CommandKind::Separator:
      break;
    case CommandKind::OpenWindow:
      // Windows not built yet keep their place in the table and open nothing.
      if (host_->knows(target)) host_->open(target);
      break;
    case CommandKind::OpenTool:
      openTool(target);
      break;
    case CommandKind::SystemFile: {
      auto it = systemFileCommands_.find(target);
      if (it != systemFileCommands_.end() && it->second) it->second();
      break;
    }
    case CommandKind::Exit:
      if (exit_) exit_();
      break;
    case CommandKind::Calculator:
      startProgram(config().calculatorCommand);
      break;
    case CommandKind::HelpViewer:
      startProgram(config().helpCommand);
      break;
    case CommandKind::WebSite:
      openUrl(config().webSite + "/kxd");
      break;
    case CommandKind::PlayOnline:
      openUrl(config().webSite + "/kxd/redirect-zt-uk.asp");
      break;
    case CommandKind::Cascade:
      cascade();
      break;
    case CommandKind::Tile:
      tileHorizontally();
      break;
    case CommandKind::ArrangeIcons:
      arrangeIcons();
      break;
  }
}

void Principale::openTool(const QString& className) {
  QPointer<QWidget>& open = tools_[className];
  if (!open) {
    auto it = toolFactories_.find(className);
    if (it == toolFactories_.end() || !it->second) return;
    QWidget* w = it->second();
    if (!w) return;
    // A fixed tool window: a title and a close button, no minimise or maximise.
    w->setParent(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    w->setAttribute(Qt::WA_DeleteOnClose);
    open = w;
  }
  open->show();
  open->raise();
  open->activateWindow();
}

namespace {

// The child windows that are shown and not minimised, back to front by activation (the active
// window last), maximised ones back at their own sizes.
QList<QMdiSubWindow*> arrangedWindows(QMdiArea* area, QMdiArea::WindowOrder order) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sw : area->subWindowList(order))
    if (sw->isVisible() && !sw->isMinimized()) shown << sw;
  for (QMdiSubWindow* sw : shown)
    if (sw->isMaximized()) sw->showNormal();
  // Scrolled away, the windows would keep the offset: start from the workspace's origin.
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  return shown;
}

// How far down a window's client area starts: its title bar and the frame above it.
int titleBarHeight(const QList<QMdiSubWindow*>& windows) {
  int title = 0;
  for (QMdiSubWindow* sw : windows)
    if (sw->widget()) title = std::max(title, sw->widget()->geometry().top());
  return title;
}

}  // namespace

// The shown windows in rows at their own sizes from the top left, none covering another where
// there is room for that.
void Principale::tileHorizontally() {
  const QList<QMdiSubWindow*> shown = arrangedWindows(area_, QMdiArea::CreationOrder);
  if (shown.isEmpty()) return;
  std::vector<QSize> sizes;
  for (QMdiSubWindow* sw : shown) sizes.push_back(sw->size());
  // The room the workspace has without scroll bars.
  const TilePlan plan = tileWindows(sizes, area_->contentsRect().size(), titleBarHeight(shown));
  for (size_t i = 0; i < sizes.size(); ++i) shown[qsizetype(i)]->move(plan.positions[i]);
  QMdiSubWindow* active = area_->activeSubWindow();
  for (int i : plan.raiseOrder) shown[i]->raise();
  if (plan.fits && active) active->raise();
}

// The shown windows stacked in the order they were last active, the active one on top.
void Principale::cascade() {
  const QList<QMdiSubWindow*> shown = arrangedWindows(area_, QMdiArea::ActivationHistoryOrder);
  if (shown.isEmpty()) return;
  std::vector<QSize> sizes;
  for (QMdiSubWindow* sw : shown) sizes.push_back(sw->size());
  const std::vector<QPoint> at =
      cascadeWindows(sizes, area_->contentsRect().size(), titleBarHeight(shown));
  for (qsizetype i = 0; i < shown.size(); ++i) {
    shown[i]->move(at[size_t(i)]);
    shown[i]->raise();
  }
}

// Minimised windows in a row along the bottom of the frame.
void Principale::arrangeIcons() {
  const QRect r = area_->viewport()->rect();
  int x = 0;
  for (QMdiSubWindow* sw : area_->subWindowList()) {
    if (!sw->isMinimized()) continue;
    sw->move(x, r.height() - sw->height());
    x += sw->width();
  }
}

void Principale::refreshWindowList() {
  QMenu* window = menus_.at("MenuVisualizza");
  for (QAction* a : windowList_) {
    window->removeAction(a);
    a->deleteLater();
  }
  windowList_.clear();
  const QList<QMdiSubWindow*> open = area_->subWindowList();
  windowListSeparator_->setVisible(!open.isEmpty());
  int n = 0;
  for (QMdiSubWindow* sw : open) {
    QString title = sw->windowTitle();
    if (title.isEmpty() && sw->widget()) title = sw->widget()->windowTitle();
    QAction* a = window->addAction(QString("&%1 %2").arg(++n).arg(title));
    a->setCheckable(true);
    a->setChecked(sw == area_->activeSubWindow());
    QPointer<QMdiSubWindow> target(sw);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) {
        if (target->isMinimized()) target->showNormal();
        area_->setActiveSubWindow(target);
      }
    });
    windowList_ << a;
  }
}

QRect Principale::designGeometry() { return twipsRect(285, 630, 11880, 7410); }

// Restored from maximised, the window takes its design size and place (its frame included),
// inside the screen so that its title bar shows.
void Principale::restoreDesignGeometry() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  const QRect design = designGeometry();
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  QSize size(design.width() - margins.left() - margins.right(),
             design.height() - margins.top() - margins.bottom());
  QPoint at = design.topLeft();
  if (QScreen* s = screen()) {
    const QRect room = s->availableGeometry();
    size = size.boundedTo(room.size() - QSize(margins.left() + margins.right(),
                                              margins.top() + margins.bottom()));
    const int outerW = size.width() + margins.left() + margins.right();
    const int outerH = size.height() + margins.top() + margins.bottom();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outerW)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outerH)));
  }
  resize(size);
  move(at);
}

void Principale::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* e = static_cast<QWindowStateChangeEvent*>(event);
  const Qt::WindowStates now = windowState();
  if ((e->oldState() & Qt::WindowMaximized) &&
      !(now & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    // After the window manager has put back whatever size it kept.
    QTimer::singleShot(0, this, &Principale::restoreDesignGeometry);
  }
}

void Principale::closeEvent(QCloseEvent* event) {
  area_->closeAllSubWindows();
  if (area_->subWindowList().isEmpty())
    event->accept();
  else
    event->ignore();
}

}  // namespace kp
