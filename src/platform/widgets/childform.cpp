#include "platform/widgets/childform.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <exception>
#include <map>
#include <utility>

#include "platform/core/messages.h"
#include "platform/widgets/units.h"

namespace kp {

namespace {

// The frame a child window draws around its client area, in twips at the design's 96 dpi
// (about 8 pixels across and 30 down).
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 450;

// A sub-window that knows it has been closed while its deletion is still pending, so that a
// closed window is never found again.
class HostSubWindow : public QMdiSubWindow {
 public:
  HostSubWindow() { setAttribute(Qt::WA_DeleteOnClose); }
  bool closed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    QMdiSubWindow::closeEvent(e);
    if (e->isAccepted()) closed_ = true;
  }

 private:
  bool closed_ = false;
};

// Ctrl+F4 and Ctrl+W close the active child window, as in every multiple-document program. The
// toolkit's own close keys of a child window depend on the desktop's key scheme; only those it
// lacks are added, so that no key is bound twice.
void addCloseKeys(QMdiSubWindow* sub) {
  const QList<QKeySequence> own = QKeySequence::keyBindings(QKeySequence::Close);
  QList<QKeySequence> keys;
  for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)})
    if (!own.contains(k)) keys << k;
  if (keys.isEmpty()) return;
  auto* close = new QAction(sub);
  close->setObjectName("CloseChild");
  close->setShortcuts(keys);
  close->setShortcutContext(Qt::WindowShortcut);
  sub->addAction(close);
  QObject::connect(close, &QAction::triggered, sub, &QMdiSubWindow::close);
}

bool isClosed(QMdiSubWindow* sub) {
  auto* h = dynamic_cast<HostSubWindow*>(sub);
  return h && h->closed();
}

QMdiSubWindow* subWindowOf(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
  return nullptr;
}

void setColours(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, const QColor& c) {
  QPalette p = w->palette();
  for (QPalette::ColorRole role : roles) p.setColor(role, c);
  w->setPalette(p);
}

constexpr int kCaptionIndent = 6;  // pixels

// How far below the top of its rectangle the style draws a frame's top line (some styles keep
// room there for a caption): found by drawing one, once per style and font height.
int frameLineOffset(const QStyle* style, const QStyleOptionFrame& opt, const QWidget* frame) {
  static std::map<std::pair<const QStyle*, int>, int> known;
  const auto key = std::make_pair(style, opt.fontMetrics.height());
  if (auto it = known.find(key); it != known.end()) return it->second;
  QImage image(40, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QStyleOptionFrame probe = opt;
  probe.rect = image.rect();
  {
    QPainter p(&image);
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &probe, &p, frame);
  }
  int offset = 0;
  while (offset < image.height() && qAlpha(image.pixel(image.width() / 2, offset)) == 0) ++offset;
  if (offset == image.height()) offset = 0;
  known.emplace(key, offset);
  return offset;
}

// Paints a frame's caption in its own colour. The frame's palette stays the window's: the
// controls inside a frame inherit its palette, and would take the caption's colour with it.
class CaptionColour : public QObject {
 public:
  CaptionColour(QGroupBox* frame, const QColor& colour) : QObject(frame), colour_(colour) {
    frame->installEventFilter(this);
  }
  void setColour(const QColor& colour) { colour_ = colour; }
  QColor colour() const { return colour_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* frame = qobject_cast<QGroupBox*>(watched);
    if (!frame || event->type() != QEvent::Paint || frame->isCheckable()) return false;
    QStylePainter p(frame);
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = frame->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!opt.text.isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (frame->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    opt.textColor = colour_;
    opt.palette.setColor(QPalette::WindowText, colour_);
    if (opt.text.isEmpty()) {
      p.drawComplexControl(QStyle::CC_GroupBox, opt);
      return true;
    }
    // The frame's top line runs through the middle of its caption, which stands a little in
    // from the left edge: the controls placed just under the caption stay inside the frame.
    const QStyle* style = frame->style();
    QStyleOptionGroupBox label = opt;
    label.subControls = QStyle::SC_GroupBoxLabel;
    const QRect text =
        style->subControlRect(QStyle::CC_GroupBox, &label, QStyle::SC_GroupBoxLabel, frame)
            .translated(kCaptionIndent, 0);
    QStyleOptionFrame line;
    line.QStyleOption::operator=(opt);
    line.features = opt.features;
    line.lineWidth = opt.lineWidth;
    line.midLineWidth = opt.midLineWidth;
    line.rect = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, frame);
    line.rect.setTop(text.center().y() - frameLineOffset(style, line, frame));
    p.save();
    p.setClipRegion(QRegion(frame->rect()) - QRegion(text.adjusted(-2, 0, 2, 0)));
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &line, &p, frame);
    p.translate(kCaptionIndent, 0);
    p.setClipping(false);
    p.drawComplexControl(QStyle::CC_GroupBox, label);
    p.restore();
    return true;
  }

 private:
  QColor colour_;
};

void reportFailedOpen(const QString& className, const char* what) {
  messages().show(("The window " + className.toStdString() + " could not be opened: " + what),
                  MsgIcon::Critical, MsgButtons::Ok, {});
}

}  // namespace

ChildForm::ChildForm(const QString& className, const QString& caption, int widthTwips,
                     int heightTwips, QWidget* parent)
    : QWidget(parent) {
  setObjectName(className);
  setWindowTitle(caption);
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(9.75);
  setFont(f);
  setFixedSize(std::max(1, twipsToPixelsX(widthTwips) - twipsToPixelsX(kFrameWidthTwips)),
               std::max(1, twipsToPixelsY(heightTwips) - twipsToPixelsY(kFrameHeightTwips)));
}

void ChildForm::useDesignAsClientArea(int widthTwips, int heightTwips) {
  setFixedSize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

void ChildForm::closeForm() {
  if (QMdiSubWindow* sub = subWindowOf(this)) {
    sub->close();
    return;
  }
  setAttribute(Qt::WA_DeleteOnClose);
  close();
}

void ChildForm::place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, width, height));
}

void ChildForm::styleFrame(QWidget* frame) { styleFrame(frame, vbColor(0x000000C0u)); }

void ChildForm::styleFrame(QWidget* frame, const QColor& caption) {
  auto* box = qobject_cast<QGroupBox*>(frame);
  if (!box) {
    setColours(frame, {QPalette::WindowText}, caption);
    return;
  }
  for (QObject* child : box->children()) {
    if (auto* painter = dynamic_cast<CaptionColour*>(child)) {
      painter->setColour(caption);
      box->update();
      return;
    }
  }
  new CaptionColour(box, caption);
  box->update();
}

QColor ChildForm::captionColour(const QWidget* w) {
  for (QObject* child : w->children())
    if (auto* painter = dynamic_cast<CaptionColour*>(child)) return painter->colour();
  return w->palette().color(QPalette::WindowText);
}

void ChildForm::styleInput(QWidget* w) {
  setColours(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
             vbColor(0x00C00000u));
}

MdiWindowHost::MdiWindowHost(QMdiArea* area) : area_(area) {
  // A closed window hands the activation back to the one that was active before it (the
  // archive after its entry window saves), not to the next one in opening order.
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // A window activated while another is maximised keeps its own size.
  area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  activation_ = QObject::connect(area_, &QMdiArea::subWindowActivated, area_,
                                 [this](QMdiSubWindow* sub) { activated(sub); });
}

MdiWindowHost::~MdiWindowHost() { QObject::disconnect(activation_); }

void MdiWindowHost::registerForm(const QString& className, FormFactory factory) {
  factories_[className] = std::move(factory);
}

bool MdiWindowHost::knows(const QString& className) const {
  return factories_.count(className) != 0;
}

QWidget* MdiWindowHost::find(const QString& className) const {
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (isClosed(sub)) continue;
    QWidget* w = sub->widget();
    if (w && w->objectName() == className) return w;
  }
  return nullptr;
}

void MdiWindowHost::close(const QString& className) {
  if (QWidget* w = find(className))
    if (QMdiSubWindow* sub = subWindowOf(w)) sub->close();
}

QWidget* MdiWindowHost::open(const QString& className) {
  if (QWidget* w = find(className)) {
    QMdiSubWindow* sub = subWindowOf(w);
    restoreMaximisedBut(sub);
    if (sub->isMinimized()) sub->showNormal();
    const int before = activations_;
    area_->setActiveSubWindow(sub);
    sub->raise();
    // Opening an open window activates it even when it already was the active one.
    if (activations_ == before) runActivate(sub);
    return isClosed(sub) ? nullptr : w;
  }

  auto it = factories_.find(className);
  if (it == factories_.end() || !it->second) return nullptr;
  ChildForm* form = nullptr;
  try {
    form = it->second();
  } catch (const std::exception& e) {
    reportFailedOpen(className, e.what());
    return nullptr;
  }
  if (!form) return nullptr;

  restoreMaximisedBut(nullptr);
  auto* sub = new HostSubWindow;
  sub->setWidget(form);
  sub->setWindowTitle(form->windowTitle());
  Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (form->maximisable()) flags |= Qt::WindowMaximizeButtonHint;
  area_->addSubWindow(sub, flags);
  addCloseKeys(sub);

  try {
    form->Form_Load();
  } catch (const std::exception& e) {
    delete sub;
    reportFailedOpen(className, e.what());
    return nullptr;
  } catch (...) {
    delete sub;
    reportFailedOpen(className, "unexpected error");
    return nullptr;
  }
  if (sub->closed()) return nullptr;  // the load closed its own window

  if (form->maximisable()) {
    // Keeps its design size as the smallest, and can fill the area when maximised.
    form->setMinimumSize(form->size());
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sub->resize(sub->sizeHint());
  } else {
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
  }

  const int before = activations_;
  sub->show();
  area_->setActiveSubWindow(sub);
  if (activations_ == before && !sub->closed()) runActivate(sub);
  return sub->closed() ? nullptr : form;
}

// Every window but `keep` that is maximised goes back to its own size. Only a window that offers
// maximise can be maximised; the others would be drawn over everything at the top left without
// their title bars. A restored window takes the activation for a moment: that is not an
// activation of its own, and `keep` (when given) gets it back.
void MdiWindowHost::restoreMaximisedBut(QMdiSubWindow* keep) {
  const bool wasRestoring = restoring_;
  restoring_ = true;
  for (QMdiSubWindow* sub : area_->subWindowList())
    if (sub != keep && sub->isMaximized()) sub->showNormal();
  if (keep && area_->activeSubWindow() != keep) area_->setActiveSubWindow(keep);
  restoring_ = wasRestoring;
}

void MdiWindowHost::activated(QMdiSubWindow* sub) {
  if (!sub || isClosed(sub) || restoring_) return;
  if (!sub->isMaximized()) restoreMaximisedBut(sub);
  // A window that is already the active one is not activated again by a repeated signal.
  if (sub == lastActivated_) return;
  runActivate(sub);
}

void MdiWindowHost::runActivate(QMdiSubWindow* sub) {
  lastActivated_ = sub;
  ++activations_;
  auto* form = qobject_cast<ChildForm*>(sub->widget());
  if (!form) return;
  try {
    form->Form_Activate();
  } catch (const std::exception& e) {
    messages().show(std::string("Error: ") + e.what(), MsgIcon::Critical, MsgButtons::Ok, {});
  }
}

}  // namespace kp
