// The main window as a user meets it: its pictures, the keyboard, the arrange commands and the
// workspace.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/icons.h"
#include "app/principale.h"
#include "app_support.h"
#include "platform/core/messages.h"
#include "platform/data/config.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "support/draws_fixture.h"

namespace kp::test {
namespace {

// A child window of a given design size, in twips.
class SizedForm : public ChildForm {
 public:
  SizedForm(const QString& name, int widthTwips, int heightTwips)
      : ChildForm(name, name, widthTwips, heightTwips) {}
};

// Adds to the shared fixture a way to open plain windows of a chosen size, for the tests about
// layout.
class MainWindow : public MainWindowTest {
 protected:
  // Registers a factory under the name and opens it through the host, as a real window is opened.
  // The factory captures by value because the host keeps it beyond this call. The result is the
  // frame around the form, the object that moves and tiles, or null when nothing opened.
  QMdiSubWindow* openSized(const QString& name, int wTwips, int hTwips) {
    w->host().registerForm(name, [=] { return new SizedForm(name, wTwips, hTwips); });
    QWidget* form = w->host().open(name);
    EXPECT_NE(form, nullptr) << name.toStdString();
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  }
};

// Both sides of a comparison go through the same pixel format, so images differ by their pixels
// only. The ratio multiplies the side: 16 at ratio 2 asks for 32 pixels.
QImage picture(const QIcon& icon, int side, qreal ratio = 1.0) {
  return icon.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The letter after the mnemonic marker, or 0.
QChar mnemonic(const QString& text) {
  // Stops one short of the end, so a lone ampersand in last place counts as no mnemonic.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toLower();
    // Steps over the second half of a doubled ampersand, which would otherwise be read as a marker
    // for the character after it: "&&b" has no mnemonic, not b.
    ++i;
  }
  return QChar();
}

TEST_F(MainWindow, EveryToolbarButtonShowsAPictureOfItsOwn) {
  std::vector<std::pair<int, QImage>> seen;
  for (int n = 1; n <= kToolbarButtons; ++n) {
    if (isToolbarPlaceholder(n) || isToolbarSeparator(n)) continue;
    QAction* a = w->toolbarAction(toolbarKey(n).c_str());
    ASSERT_NE(a, nullptr) << n;
    ASSERT_FALSE(a->icon().isNull()) << n;
    const QImage image = picture(a->icon(), 16);
    // Counts the pixels more than half opaque. Over 40 of the 256 must be so, which an empty or
    // nearly empty picture fails.
    int inked = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) inked += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(inked, 40) << "button " << n << " draws a picture";
    // Compares the drawn pixels with those of each earlier button, so two icons under different
    // names that draw the same picture are caught too.
    for (const auto& [other, otherImage] : seen)
      EXPECT_NE(image, otherImage) << n << " and " << other;
    seen.emplace_back(n, image);
  }
  EXPECT_EQ(seen.size(), 33u);
  EXPECT_EQ(w->Toolbar1()->iconSize(), QSize(16, 16));
}

TEST_F(MainWindow, PicturesAreDrawingsSharpAtTwiceTheSize) {
  // Walks the icons compiled into the program's resources, so a drawing left out of them shows up
  // in the count below.
  QDirIterator it(":/icons", {"*.svg"});
  int files = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    SCOPED_TRACE(path.toStdString());
    QSvgRenderer svg(path);
    EXPECT_TRUE(svg.isValid());
    ++files;
  }
  EXPECT_EQ(files, 34) << "33 buttons and the program";
  // At a device pixel ratio of 2 the picture is drawn for 32 pixels, not blown up from 16.
  const QIcon icon = commandIcon("archive");
  const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(twice.size(), QSize(32, 32));
  const QImage drawn = picture(icon, 32);
  // The 16 pixel picture stretched to 32 is what an icon without a scalable source would give. The
  // picture at ratio 2 must differ from it and equal the one drawn at 32 directly.
  const QImage blown = picture(icon, 16).scaled(32, 32);
  EXPECT_NE(twice.toImage().convertToFormat(QImage::Format_ARGB32), blown);
  EXPECT_EQ(twice.toImage().convertToFormat(QImage::Format_ARGB32), drawn);
  EXPECT_TRUE(commandIcon("no-such-picture").isNull());
}

// The program's icon at 32 pixels is the reference for the main window, the application, a window
// made up for the test and one the program builds itself.
TEST_F(MainWindow, MainAndChildWindowsShareTheProgramsIcon) {
  showActive();
  QMdiSubWindow* sub = openSized("Archivio2", 3000, 2000);
  ASSERT_NE(sub, nullptr);
  const QImage program = picture(programIcon(), 32);
  EXPECT_EQ(picture(w->windowIcon(), 32), program);
  EXPECT_EQ(picture(QApplication::windowIcon(), 32), program);
  EXPECT_EQ(picture(sub->windowIcon(), 32), program);
  w->menuAction("Opz1")->trigger();  // a built window too
  QWidget* archive = w->host().find("Archivio");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(picture(archive->parentWidget()->windowIcon(), 32), program);
}

TEST_F(MainWindow, EveryMenuHasAMnemonicOfItsOwnLetter) {
  // Inserting into a set fails on a letter already there, which is how a clash shows. The bar has
  // one set and each menu a fresh one, because letters need to differ only among entries seen
  // together.
  std::set<QChar> bar;
  for (QAction* top : w->menuBar()->actions()) {
    const QChar m = mnemonic(top->text());
    EXPECT_FALSE(m.isNull()) << top->text().toStdString();
    EXPECT_TRUE(bar.insert(m).second) << top->text().toStdString();
    // An entry of the bar without a menu, such as the one to play online, needs a letter itself
    // but has no items to check.
    if (!top->menu()) continue;
    std::set<QChar> items;
    for (QAction* a : top->menu()->actions()) {
      if (a->isSeparator()) continue;
      const QChar i = mnemonic(a->text());
      EXPECT_FALSE(i.isNull()) << a->text().toStdString();
      EXPECT_TRUE(items.insert(i).second) << a->text().toStdString();
    }
  }
  EXPECT_EQ(bar.size(), 7u);
}

TEST_F(MainWindow, F10AndAltWithALetterOpenTheMenus) {
  showActive();
  QMenu* file = w->menu("Menu1");
  ASSERT_FALSE(file->isVisible());
  QTest::keyClick(w.get(), Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_TRUE(file->isVisible());
  EXPECT_EQ(w->menuBar()->activeAction(), file->menuAction());
  // Hidden again before the next key, so that finding the menu visible later proves that the later
  // key opened it.
  file->hide();
  QApplication::processEvents();

  // F10 works from inside a child window too.
  w->menuAction("Opz1")->trigger();
  auto* grid = w->host().find("Archivio")->findChild<FlexGrid*>("Griglia");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_TRUE(file->isVisible());
  file->hide();
  QApplication::processEvents();

  QMenu* systems = w->menu("Menu1bis");
  const QChar letter = mnemonic(systems->title());
  // The key codes of the letters run in order from Key_A, so the offset of the lower case letter
  // gives the key: s is 18 after a, hence Key_A + 18 is Key_S. This holds for the letters a to z
  // only, not for a digit.
  QTest::keyClick(w.get(), Qt::Key(Qt::Key_A + (letter.unicode() - u'a')), Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_TRUE(systems->isVisible()) << systems->title().toStdString();
  systems->hide();
}

// Tab walks every control of a window that takes the focus; from a grid it goes straight to the
// next control, and the arrows still move within the grid.
TEST_F(MainWindow, TabReachesEveryButtonOfEveryBuiltWindowAndLeavesGridsAtOnce) {
  showActive();
  std::vector<std::string> names;
  for (const Command& c : commandTable())
    if (c.kind == CommandKind::OpenWindow && w->isRegistered(QString::fromStdString(c.target)))
      names.push_back(c.target);
  // Added by name, since the loop above gathers only windows that a command opens.
  names.push_back("Inserimento");
  // Guards against an empty or nearly empty list, with which the loop below would pass without
  // checking much.
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    QWidget* form = w->host().open(QString::fromStdString(name));
    // The notes window opens only on its notes file, which this folder has not got.
    if (name == "Appunti" && !form) continue;
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    // Only buttons and grids must be reached. The walk may also stop at other controls, which are
    // recorded in the path but not demanded.
    std::vector<QWidget*> focusable;
    for (QWidget* c : form->findChildren<QWidget*>()) {
      // Of a group of options Tab reaches the chosen one; the arrows move between them.
      auto* option = qobject_cast<QRadioButton*>(c);
      if (option && !option->isChecked()) continue;
      if (c->isVisibleTo(form) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
          (qobject_cast<QAbstractButton*>(c) || qobject_cast<FlexGrid*>(c)))
        focusable.push_back(c);
    }
    ASSERT_FALSE(focusable.empty());
    QWidget* first = focusable.front();
    first->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited;
    // The walk ends when the focus is back on the first control. The limit of 80 stops a walk that
    // never returns there; a window with more stops than that would be cut short and report the
    // rest as out of reach.
    for (int step = 0; step < 80; ++step) {
      QWidget* now = QApplication::focusWidget();
      ASSERT_NE(now, nullptr);
      // At step 0 the focus is on the first control by design, so only a later arrival there ends
      // the round.
      if (step > 0 && now == first) break;
      visited.push_back(now);
      QTest::keyClick(now, Qt::Key_Tab);
      if (auto* grid = qobject_cast<FlexGrid*>(now)) {
        EXPECT_NE(QApplication::focusWidget(), grid) << "one Tab leaves the grid";
      }
    }
    std::string path;
    for (QWidget* v : visited) path += v->objectName().toStdString() + " ";
    for (QWidget* c : focusable)
      EXPECT_NE(std::find(visited.begin(), visited.end(), c), visited.end())
          << c->objectName().toStdString() << " is out of Tab's reach: " << path;
    for (FlexGrid* grid : form->findChildren<FlexGrid*>()) {
      // Needs at least three rows below the fixed ones: with one fixed row, a grid of four rows or
      // more.
      if (grid->Rows() < grid->FixedRows() + 3) continue;
      if (grid->Cols() <= grid->FixedCols()) continue;  // no cell to move to (a view of no system)
      grid->setFocus(Qt::TabFocusReason);
      // Starts on the first row that is not fixed, so Down must land exactly one lower: with one
      // fixed row, from row 1 to row 2.
      grid->setRow(grid->FixedRows());
      grid->setCol(grid->Cols() - 1);
      QApplication::processEvents();
      QTest::keyClick(grid, Qt::Key_Down);
      EXPECT_EQ(grid->Row(), grid->FixedRows() + 1);
    }
    // Closed before the next one opens, so the windows are walked one at a time.
    w->host().close(QString::fromStdString(name));
    QApplication::processEvents();
  }
}

TEST_F(MainWindow, TileSetsWindowsThatFitSideBySideFromTheTopLeft) {
  showActive(QSize(1280, 960));
  std::vector<QMdiSubWindow*> subs = {openSized("One", 6555, 5925), openSized("Two", 5190, 4995),
                                      openSized("Three", 4000, 3000)};
  // All three overlap at the start, so the separation checked below can only come from the tile
  // command.
  for (QMdiSubWindow* s : subs) s->move(30, 30);  // piled up
  w->menuAction("affianca")->trigger();
  QApplication::processEvents();
  // The frames are children of the viewport, so their geometry and this rectangle share one
  // coordinate system.
  const QRect room = w->area()->viewport()->rect();
  QRect span;
  for (size_t i = 0; i < subs.size(); ++i) {
    EXPECT_TRUE(room.contains(subs[i]->geometry())) << i;
    // Grows from an empty rectangle to the smallest one holding all the frames; its corner and
    // width then tell where the row starts and whether it has gaps.
    span = span.united(subs[i]->geometry());
    // Starting at i + 1 compares each pair once and no window with itself.
    for (size_t j = i + 1; j < subs.size(); ++j)
      EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry())) << i << " and " << j;
  }
  EXPECT_EQ(span.topLeft(), room.topLeft());
  int widths = 0;
  for (QMdiSubWindow* s : subs) widths += s->width();
  EXPECT_EQ(span.width(), widths) << "one row, each window right after the one before";
  for (QMdiSubWindow* s : subs) EXPECT_FALSE(s->isMinimized());
  EXPECT_FALSE(w->area()->verticalScrollBar()->isVisible());
}

TEST_F(MainWindow, TheWorkspaceScrollsToWindowsBeyondItsEdge) {
  showActive(QSize(900, 700));
  EXPECT_EQ(w->area()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(w->area()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  QMdiSubWindow* sub = openSized("Far", 6000, 5000);
  ASSERT_NE(sub, nullptr);
  // At the origin the window fits the workspace, which gives the state without scroll bars to
  // compare with.
  sub->move(0, 0);
  QApplication::processEvents();
  EXPECT_FALSE(w->area()->verticalScrollBar()->isVisible());
  // Leaves the top 40 pixels of the window in view and the rest below the edge. It overflows
  // downwards only, so the horizontal bar must stay hidden.
  sub->move(200, w->area()->viewport()->height() - 40);
  QApplication::processEvents();
  EXPECT_TRUE(w->area()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(w->area()->horizontalScrollBar()->isVisible());
  // Scrolling moves the frames within the viewport, so the geometry read afterwards is the
  // scrolled one.
  w->area()->verticalScrollBar()->setValue(w->area()->verticalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_TRUE(w->area()->viewport()->rect().contains(sub->geometry().bottomLeft()))
      << "scrolled, its whole height comes into view";
}

TEST_F(MainWindow, RestoringFromMaximisedGivesTheDesignSizeAndPlace) {
  // Starts maximised so that the normal size has to be worked out on the way back rather than left
  // as it was.
  w->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(w->isMaximized());
  w->showNormal();
  QApplication::processEvents();
  // A second round handles work that was queued while the first one ran.
  QApplication::processEvents();
  const QRect design = Principale::designGeometry();
  EXPECT_EQ(design, twipsRect(285, 630, 11880, 7410));
  // The design size is that of the frame, title bar and borders included, not of the area inside.
  EXPECT_EQ(w->frameGeometry().size(), design.size());
  // The design place, moved in only as far as the screen needs to hold the whole window.
  const QRect room = w->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(w->frameGeometry())) << "title bar and all on screen";
  // The bottom of a QRect is its last row, so 1 is added to get the edge. On a screen with rows 0
  // to 767, a design 700 high at top 100 gives min(100, 768 - 700) = 68: moved up just enough to
  // fit. At top 50 it would stay at 50.
  EXPECT_EQ(w->frameGeometry().top(), std::min(design.top(), room.bottom() + 1 - design.height()));
  EXPECT_EQ(w->frameGeometry().left(), std::min(design.left(), room.right() + 1 - design.width()));
}

}  // namespace
}  // namespace kp::test
