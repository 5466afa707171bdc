#include "platform/widgets/qtmessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace kp {
namespace {

struct Seen {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next message box by pressing `press`, after noting what it showed.
void answerNextBox(QMessageBox::StandardButton press, Seen& seen) {
  QTimer::singleShot(0, [press, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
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
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowsTheTextIconAndButtonsAndAnswersThePressedOne) {
  const BoxCase& c = GetParam();
  QtMessages messages(nullptr, "Kestrindel Pro - test");
  Seen seen;
  answerNextBox(c.press, seen);
  const std::string text = "Are you sure you want to delete the selected drawing? <b>Givin'up</b>";
  EXPECT_EQ(messages.show(text, c.icon, c.buttons, {}), c.answer);
  EXPECT_EQ(seen.text, QString::fromStdString(text));  // plain text, to the letter
  EXPECT_EQ(seen.title, "Kestrindel Pro - test");
  EXPECT_EQ(seen.icon, c.shownIcon);
  EXPECT_EQ(seen.buttons, c.shownButtons);
}

using B = QMessageBox;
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

}  // namespace
}  // namespace kp
