/*
 * Shows real message boxes through QtMessages and checks their text, title, icon, buttons, owner
 * and answer, and where the keyboard goes afterwards. Since show() returns only once the box is
 * answered, a test first queues a zero timer that fires inside the box's own event loop, notes
 * what is on screen and presses a button. The noted values are compared after show() returns.
 */
#include "platform/widgets/qtmessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kp {
namespace {

// A copy of what the box showed, because the checks run after the box has been closed.
struct Seen {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next message box by pressing `press`, after noting what it showed.
void answerNextBox(QMessageBox::StandardButton press, Seen& seen) {
  // Has to be queued before show(), which blocks until a button is pressed. The lambda writes
  // through a reference, so `seen` must still exist when the timer fires.
  QTimer::singleShot(0, [press, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
    // The box must have this button: QMessageBox::button() gives null for one it doesn't hold.
    box->button(press)->click();
  });
}

struct BoxCase {
  const char* name;
  MsgIcon icon;
  MsgButtons buttons;
  QMessageBox::StandardButton press;
  MsgAnswer answer;
  QMessageBox::Icon shownIcon;
  QMessageBox::StandardButtons shownButtons;
  // Makes GoogleTest print the case's name in its output instead of the raw bytes of the struct.
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowsTheTextIconAndButtonsAndAnswersThePressedOne) {
  const BoxCase& c = GetParam();
  QtMessages messages(nullptr, "Kestrindel Pro - test");
  Seen seen;
  answerNextBox(c.press, seen);
  // The tags and the apostrophe would show any escaping or stripping on the way to the box.
  const std::string text = "Are you sure you want to delete the selected drawing? <b>Givin'up</b>";
  // The empty last argument leaves the title to the one given to the constructor. In the OkCancel
  // case Cancel is pressed and MsgAnswer::Cancel must come back.
  EXPECT_EQ(messages.show(text, c.icon, c.buttons, {}), c.answer);
  EXPECT_EQ(seen.text, QString::fromStdString(text));  // plain text, to the letter
  EXPECT_EQ(seen.title, "Kestrindel Pro - test");
  EXPECT_EQ(seen.icon, c.shownIcon);
  EXPECT_EQ(seen.buttons, c.shownButtons);
}

using B = QMessageBox;
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxes,
    ::testing::Values(
        BoxCase{"OkNoIcon", MsgIcon::None, MsgButtons::Ok, B::Ok, MsgAnswer::Ok, B::NoIcon, B::Ok},
        BoxCase{"Exclamation", MsgIcon::Exclamation, MsgButtons::Ok, B::Ok, MsgAnswer::Ok,
                B::Warning, B::Ok},
        BoxCase{"YesNoAnsweredNo", MsgIcon::None, MsgButtons::YesNo, B::No, MsgAnswer::No,
                B::NoIcon, B::Yes | B::No},
        BoxCase{"QuestionYes", MsgIcon::Question, MsgButtons::YesNo, B::Yes, MsgAnswer::Yes,
                B::Question, B::Yes | B::No},
        BoxCase{"OkCancel", MsgIcon::Information, MsgButtons::OkCancel, B::Cancel,
                MsgAnswer::Cancel, B::Information, B::Ok | B::Cancel},
        BoxCase{"YesNoCancel", MsgIcon::Critical, MsgButtons::YesNoCancel, B::Cancel,
                MsgAnswer::Cancel, B::Critical, B::Yes | B::No | B::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxTitle, AGivenTitleReplacesTheProgramTitle) {
  QtMessages messages(nullptr, "Kestrindel Pro - test");
  Seen seen;
  answerNextBox(QMessageBox::Ok, seen);
  messages.show("Saved", MsgIcon::Information, MsgButtons::Ok, "Kestrindel Pro");
  EXPECT_EQ(seen.title, "Kestrindel Pro");
}

// A message shown from a window of its own beside the main window (a tool window) belongs to
// that window, and the keyboard goes back to it, to the control it was in; the same for a
// control inside the main window.
TEST(MessageBoxFocus, TheKeyboardGoesBackToTheWindowThatShowedTheMessage) {
  QMainWindow main;
  auto* mainEdit = new QLineEdit(&main);
  main.setCentralWidget(mainEdit);
  main.show();
  QtMessages messages(&main, "Kestrindel Pro");

  // Although it has a parent, the Qt::Tool flag makes this a window of its own, which can be the
  // active one in place of the main window.
  auto* tool = new QWidget(&main, Qt::Tool);
  auto* layout = new QVBoxLayout(tool);
  auto* edit = new QLineEdit(tool);
  auto* button = new QPushButton("&System Info...", tool);
  layout->addWidget(edit);
  layout->addWidget(button);
  tool->show();
  tool->activateWindow();
  // Activation arrives as an event, so it has to be processed before the active window is checked.
  QApplication::processEvents();
  button->setFocus();
  ASSERT_EQ(QApplication::activeWindow(), tool);

  QWidget* owner = nullptr;
  // The owner is read while the box is open, as the box can't be relied on after show() returns.
  // It starts as null, so a timer that found no box would fail the check below.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  messages.show("System info are not currently available", MsgIcon::None, MsgButtons::Ok, {});
  // Lets the windows settle after the box has closed, so that the focus checked is the final one.
  QApplication::processEvents();
  EXPECT_EQ(owner, tool) << "the box stands over the window that showed it";
  EXPECT_EQ(QApplication::activeWindow(), tool);
  EXPECT_EQ(QApplication::focusWidget(), button);

  // From the main window's own control, back to it.
  main.activateWindow();
  // The second round starts from the other window, so an answer that always went back to the tool
  // window would fail here.
  mainEdit->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &main);
  Seen seen;
  answerNextBox(QMessageBox::Ok, seen);
  messages.show("Saved", MsgIcon::Information, MsgButtons::Ok, {});
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &main);
  EXPECT_EQ(QApplication::focusWidget(), mainEdit);
}

}  // namespace
}  // namespace kp
