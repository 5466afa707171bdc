/*
 * Checks child windows in two groups. The fixture's tests open, switch, close and maximise forms
 * through a window host in a real QMdiArea, and read counters that CountingForm raises when it is
 * loaded, activated and destroyed; messages go to a recorder. The plain tests build forms without
 * a host and check size, font and colours, partly by counting pixels in a grabbed image. A closed
 * window leaves the host's lookup at once but is destroyed later, so tests that count destructions
 * call settle() first.
 */
#include "platform/widgets/childform.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/messages.h"
#include "platform/widgets/units.h"

namespace kp {
namespace {

// Kept outside the forms so that a test can still read the numbers after a form is gone, and so
// that several openings under one name add up.
struct Counts {
  int loads = 0;
  int activations = 0;
  int destroyed = 0;
};

// Holds its Counts by reference and writes to it even in the destructor, so the Counts must
// outlive the form.
class CountingForm : public ChildForm {
 public:
  CountingForm(const QString& name, Counts& counts, bool maximisable = false)
      : ChildForm(name, "Caption of " + name, 5190, 4995), counts_(counts),
        maximisable_(maximisable) {}
  ~CountingForm() override { ++counts_.destroyed; }
  void Form_Load() override { ++counts_.loads; }
  void Form_Activate() override { ++counts_.activations; }
  bool maximisable() const override { return maximisable_; }

 private:
  Counts& counts_;
  bool maximisable_;
};

// Closes itself inside Form_Load, while the host's open() is still running, so open() has no
// window left to return.
class SelfClosingForm : public ChildForm {
 public:
  SelfClosingForm() : ChildForm("SelfClosing", "Closes", 3000, 3000) {}
  void Form_Load() override { closeForm(); }
};

// The exception's text must turn up in the message that the host shows.
class ThrowingForm : public ChildForm {
 public:
  ThrowingForm() : ChildForm("Throwing", "Throws", 3000, 3000) {}
  void Form_Load() override { throw std::runtime_error("no archive"); }
};

// Deferred deletions (closed windows) happen when the event loop runs.
void settle() {
  // Deferred deletions are asked for by type, because processEvents alone can leave them queued
  // when no event loop is running.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(1000, 800);
    area.show();
    // Each registration is a factory, run when a form has to be built: reopening after a close
    // gives a new object that goes on with the same counters.
    host.registerForm("Ritardi", [this] { return new CountingForm("Ritardi", ritardi); });
    host.registerForm("Archivio", [this] { return new CountingForm("Archivio", archivio); });
    host.registerForm("Dettaglio",
                      [this] { return new CountingForm("Dettaglio", dettaglio, true); });
    host.registerForm("SelfClosing", [] { return new SelfClosingForm; });
    host.registerForm("Throwing", [] { return new ThrowingForm; });
    setMessages(&recorded);
  }
  void TearDown() override {
    setMessages(nullptr);
    // The forms must go here, not with the area: members are destroyed in reverse order, so the
    // counters would be gone before the area deleted its windows. The list is a copy, so deleting
    // while walking it is fine.
    for (QMdiSubWindow* s : area.subWindowList()) delete s;
    settle();
  }
  QMdiArea area;
  MdiWindowHost host{&area};
  Counts ritardi, archivio, dettaglio;
  RecordingMessages recorded;
};

TEST_F(WindowHostTest, OpeningLoadsOnceAndActivates) {
  QWidget* w = host.open("Ritardi");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ritardi.loads, 1);
  EXPECT_EQ(ritardi.activations, 1);
  EXPECT_EQ(w->objectName(), "Ritardi");
  EXPECT_EQ(host.find("Ritardi"), w);
  // open() and find() hand out the form itself; the QMdiSubWindow around it is the form's parent,
  // which is why other tests reach it through parentWidget().
  EXPECT_EQ(area.activeSubWindow()->widget(), w);
  EXPECT_EQ(area.activeSubWindow()->windowTitle(), "Caption of Ritardi");
  EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(WindowHostTest, SecondOpeningOnlyBringsTheWindowToTheFront) {
  QWidget* first = host.open("Ritardi");
  host.open("Archivio");
  EXPECT_EQ(area.activeSubWindow()->widget()->objectName(), "Archivio");
  QWidget* again = host.open("Ritardi");
  EXPECT_EQ(again, first);
  EXPECT_EQ(ritardi.loads, 1);
  EXPECT_EQ(ritardi.activations, 2);
  EXPECT_EQ(area.activeSubWindow()->widget(), first);
  EXPECT_EQ(area.subWindowList().size(), 2);

  host.open("Ritardi");  // already the active one: activated again, not loaded
  EXPECT_EQ(ritardi.loads, 1);
  // The active window did not change here, so this third activation has to come from open() itself
  // and not from a switch between windows.
  EXPECT_EQ(ritardi.activations, 3);
}

TEST_F(WindowHostTest, SwitchingBetweenWindowsActivatesEachTime) {
  host.open("Ritardi");
  host.open("Archivio");
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host.find("Ritardi")->parentWidget()));
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host.find("Archivio")->parentWidget()));
  // One activation from the opening and one from the switch back, for each window.
  EXPECT_EQ(ritardi.activations, 2);
  EXPECT_EQ(archivio.activations, 2);
  EXPECT_EQ(archivio.loads, 1);
}

TEST_F(WindowHostTest, ClosingTheActiveWindowActivatesTheOneBehind) {
  host.open("Ritardi");
  host.open("Archivio");
  host.close("Archivio");
  // Checked without settle(): the window behind is activated during the close, not at the later
  // deletion.
  EXPECT_EQ(ritardi.activations, 2);
  EXPECT_EQ(area.activeSubWindow()->widget()->objectName(), "Ritardi");
}

TEST_F(WindowHostTest, AfterClosingTheNextOpeningLoadsAfresh) {
  QWidget* first = host.open("Ritardi");
  ASSERT_NE(first, nullptr);
  host.close("Ritardi");
  EXPECT_EQ(host.find("Ritardi"), nullptr);  // at once, before the deferred deletion
  settle();
  EXPECT_EQ(ritardi.destroyed, 1);
  QWidget* second = host.open("Ritardi");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ritardi.loads, 2);
  EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(WindowHostTest, CloseFormFromTheWindowDestroysIt) {
  auto* form = static_cast<ChildForm*>(host.open("Archivio"));
  form->closeForm();
  EXPECT_EQ(host.find("Archivio"), nullptr);
  settle();
  EXPECT_EQ(archivio.destroyed, 1);
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(WindowHostTest, ALoadThatClosesOrThrowsLeavesNoWindow) {
  EXPECT_EQ(host.open("SelfClosing"), nullptr);
  EXPECT_EQ(host.find("SelfClosing"), nullptr);
  EXPECT_EQ(host.open("Throwing"), nullptr);
  EXPECT_EQ(host.find("Throwing"), nullptr);
  settle();
  EXPECT_TRUE(area.subWindowList().isEmpty());
  // Only the exception is reported; a form that closes itself while loading is no error and shows
  // nothing.
  ASSERT_EQ(recorded.shown.size(), 1u);
  EXPECT_NE(recorded.shown[0].text.find("no archive"), std::string::npos);
  EXPECT_EQ(recorded.shown[0].icon, MsgIcon::Critical);
}

TEST_F(WindowHostTest, UnknownWindowsOpenNothing) {
  EXPECT_FALSE(host.knows("Nessuna"));
  EXPECT_TRUE(host.knows("Ritardi"));
  EXPECT_EQ(host.open("Nessuna"), nullptr);
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(WindowHostTest, OnlyMaximisableWindowsOfferMaximise) {
  host.open("Ritardi");
  host.open("Dettaglio");
  auto* fixed = qobject_cast<QMdiSubWindow*>(host.find("Ritardi")->parentWidget());
  auto* large = qobject_cast<QMdiSubWindow*>(host.find("Dettaglio")->parentWidget());
  EXPECT_FALSE(fixed->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(large->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(fixed->minimumSize(), fixed->maximumSize());
  EXPECT_TRUE(fixed->testAttribute(Qt::WA_DeleteOnClose));
}

// A fixed-size window opened (or brought back) over a maximised one: the maximised one goes
// back to its own size first, and the other keeps its size and its title bar.
TEST_F(WindowHostTest, AWindowOpenedOverAMaximisedOneKeepsItsSizeAndTitleBar) {
  auto* large = qobject_cast<QMdiSubWindow*>(host.open("Dettaglio")->parentWidget());
  const QSize normal = large->size();
  large->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(large->isMaximized());

  // By default QMdiArea maximises the next window activated after a maximised one, which would
  // stretch this fixed-size form and take its title bar. Restoring the large window first prevents
  // that.
  auto* fixed = qobject_cast<QMdiSubWindow*>(host.open("Ritardi")->parentWidget());
  QCoreApplication::processEvents();
  EXPECT_FALSE(large->isMaximized());
  EXPECT_EQ(large->size(), normal);
  EXPECT_FALSE(fixed->isMaximized());
  EXPECT_EQ(fixed->size(), fixed->sizeHint());
  EXPECT_GT(fixed->widget()->y(), 10) << "a title bar above the window's client area";
  EXPECT_EQ(area.activeSubWindow(), fixed);
  EXPECT_EQ(dettaglio.activations, 1) << "restoring it is no activation of its own";
  EXPECT_EQ(ritardi.activations, 1);

  // The same when the open fixed window is brought back while the large one is maximised.
  large->showMaximized();
  QCoreApplication::processEvents();
  host.open("Ritardi");
  QCoreApplication::processEvents();
  EXPECT_FALSE(large->isMaximized());
  EXPECT_FALSE(fixed->isMaximized());
  EXPECT_EQ(fixed->size(), fixed->sizeHint());
  EXPECT_EQ(area.activeSubWindow(), fixed);

  // And when it is activated some other way (the window list, the next-window key).
  area.setActiveSubWindow(large);
  large->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_EQ(area.activeSubWindow(), large);
  // This goes past host.open(), so the restoring must also hang on the activation itself. With two
  // windows open, the next one is the fixed one.
  area.activateNextSubWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow(), fixed);
  EXPECT_FALSE(large->isMaximized());
  EXPECT_FALSE(fixed->isMaximized());
}

// Whatever the desktop's key scheme, Ctrl+F4 and Ctrl+W each close a child window, and each is
// bound once (a key bound twice does nothing).
TEST_F(WindowHostTest, CtrlF4AndCtrlWAreEachAChildWindowsCloseKeyOnce) {
  auto* sub = qobject_cast<QMdiSubWindow*>(host.open("Ritardi")->parentWidget());
  for (const QKeySequence key :
       {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    int bound = 0;
    // Adds up over all actions, so a key bound twice in one action or once in each of two both
    // give 2.
    for (QAction* a : sub->actions()) bound += a->shortcuts().count(key);
    EXPECT_EQ(bound, 1) << key.toString().toStdString();
  }
}

TEST(ChildForm, NameCaptionSizeAndFont) {
  Counts counts;
  CountingForm f("Ritardi", counts);
  EXPECT_EQ(f.objectName(), "Ritardi");
  EXPECT_EQ(f.windowTitle(), "Caption of Ritardi");
  // The design size is the outer size; the client area is that less the frame.
  EXPECT_EQ(f.width(), twipsToPixelsX(5190) - twipsToPixelsX(120));
  // With 15 twips to a pixel, the width is 346 - 8 = 338 and the height 333 - 30 = 303.
  EXPECT_EQ(f.height(), twipsToPixelsY(4995) - twipsToPixelsY(450));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_DOUBLE_EQ(f.font().pointSizeF(), 9.75);
  EXPECT_EQ(f.font().family(), "Verdana");
}

// A styled frame with two controls as its children, since a colour set on a parent's palette can
// pass down to them. The frame is placed in twips, the controls inside it in pixels.
class StyledForm : public ChildForm {
 public:
  StyledForm() : ChildForm("Styled", "Styled", 3000, 3000) {
    frame = new QGroupBox("Drawings", this);
    label = new QLabel("Last", frame);
    bar = new QScrollBar(Qt::Vertical, frame);
    styleFrame(frame);
    styleInput(label);
    place(frame, 120, 240, 1500, 1500);
    label->setGeometry(10, 30, 60, 20);
    bar->setGeometry(70, 30, 16, 60);
  }
  QGroupBox* frame;
  QLabel* label;
  QScrollBar* bar;
};

// How many pixels of `image` in `r` are near `c`.
int pixelsNear(const QImage& image, const QRect& r, const QColor& c) {
  int n = 0;
  // bottom() and right() are the last row and column inside the rectangle, hence <=. The rectangle
  // must lie within the image.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // The three channel differences are summed, so smoothed letter edges still count: against
      // (192, 0, 0), a pixel of (170, 20, 10) is 22 + 20 + 10 = 52 away and is near.
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
              std::abs(p.blue() - c.blue()) < 60)
        ++n;
    }
  return n;
}

TEST(ChildForm, HouseStyleColoursAndPlacesInTwips) {
  StyledForm f;
  f.show();
  QCoreApplication::processEvents();
  const QColor darkRed(0xC0, 0, 0), darkBlue(0, 0, 0xC0);
  const QImage frame = f.frame->grab().toImage();
  EXPECT_GT(pixelsNear(frame, QRect(0, 0, frame.width(), 20), darkRed), 10) << "red caption";
  EXPECT_EQ(f.label->palette().color(QPalette::WindowText), darkBlue);
  EXPECT_EQ(f.frame->geometry(), twipsRect(120, 240, 1500, 1500));
}

TEST(ChildForm, AFramesCaptionColourStaysOutOfItsControls) {
  StyledForm f;
  f.show();
  QCoreApplication::processEvents();
  const QColor darkRed(0xC0, 0, 0);
  EXPECT_NE(f.bar->palette().color(QPalette::WindowText), darkRed);
  EXPECT_NE(f.bar->palette().color(QPalette::ButtonText), darkRed);
  // The palette checks above cover what the bar was given; the grabbed image covers what it really
  // paints.
  const QImage bar = f.bar->grab().toImage();
  EXPECT_EQ(pixelsNear(bar, bar.rect(), darkRed), 0) << "scroll bar arrows keep their colour";
  // Styled twice, the frame still paints one red caption and leaves its controls alone.
  ChildForm::styleFrame(f.frame);
  QCoreApplication::processEvents();
  // The label and the scroll bar are two of the three; styling again must not add a further object
  // to the frame.
  EXPECT_EQ(f.frame->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
  EXPECT_NE(f.bar->palette().color(QPalette::WindowText), darkRed);
}

TEST(ChildForm, AFramesTopLineRunsThroughTheMiddleOfItsCaption) {
  // Controls are laid out for a line through the caption: one placed 240 twips down (just under
  // the caption) must sit inside the frame, not across its top line.
  ChildForm form("Framed", "Framed", 4000, 2500);
  auto* frame = new QGroupBox("Drawings", &form);
  ChildForm::styleFrame(frame);
  ChildForm::place(frame, 120, 120, 3000, 1200);
  form.show();
  QCoreApplication::processEvents();
  const QImage image = frame->grab().toImage();
  // The frame is empty, so its centre shows the plain background that the search below compares
  // with.
  const QColor back = image.pixelColor(image.width() / 2, image.height() / 2);
  const int x = image.width() - 20;  // right of the caption
  // Walks down one column until a pixel differs from the background; that row is the frame's top
  // line. If none differs, it stops at the image height, which is too large for the checks below.
  int line = 0;
  while (line < image.height() && pixelsNear(image, QRect(x, line, 1, 1), back) == 1) ++line;
  const int captionHeight = QFontMetrics(frame->font()).height();
  EXPECT_GT(line, 0);
  EXPECT_LT(line, captionHeight) << "the top line passes beside the caption, not under it";
  EXPECT_LT(line, twipsToPixelsY(240));
  // The caption stands in from the left edge, where the line turns down.
  const QColor darkRed(0xC0, 0, 0);
  // Covers columns 0 to 2 only: no red there means that the caption starts further in, while the
  // next check makes sure it was painted at all.
  EXPECT_EQ(pixelsNear(image, QRect(0, 0, 3, captionHeight), darkRed), 0);
  EXPECT_GT(pixelsNear(image, QRect(0, 0, image.width(), captionHeight), darkRed), 10);
}

}  // namespace
}  // namespace kp
