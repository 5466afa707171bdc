/*
 * Drives the help desk form against a local HTTP server and checks the message shown, the request
 * received and whether the window is still open. The fixture points the configured web site at the
 * server before it opens the window; a test then arranges the reply, fills in the four texts and
 * presses the send button. The checks follow the click directly, so the request has to be over
 * when the click returns. An empty text stops the sending, a normal reply closes the window
 * whatever it says, and a failed request leaves it open with its text.
 */
#include "utilities/windows/frm_helpdesk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QUrlQuery>

#include "platform/net/http_test_server.h"
#include "utilities/help_desk.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

class HelpDeskWindow : public UtilitiesWindows {
 protected:
  // The assertions here are fatal, and GoogleTest skips the test body after a fatal failure in
  // SetUp, so the tests can use w without checking it for null.
  void SetUp() override {
    UtilitiesWindows::SetUp();
    ASSERT_TRUE(server.listening());
    Config c = config();
    c.webSite = server.site();
    // Long enough for a local reply; the time-out case below sets its own, shorter limit.
    c.requestTimeoutMs = 5000;
    setConfig(c);
    w = open<utilities::frm_helpdesk>("frm_helpdesk");
    ASSERT_NE(w, nullptr);
  }
  void fill(const char* name, const char* mail, const char* subject, const char* message) {
    in<QLineEdit>(w, "nome")->setText(QString::fromUtf8(name));
    in<QLineEdit>(w, "email")->setText(QString::fromUtf8(mail));
    in<QLineEdit>(w, "subject")->setText(QString::fromUtf8(subject));
    in<QPlainTextEdit>(w, "messaggio")->setPlainText(QString::fromUtf8(message));
  }
  void send() { in<QPushButton>(w, "Command1")->click(); }
  // The query the help desk received, value by value.
  std::vector<std::pair<std::string, std::string>> received() const {
    // ASSERT_EQ cannot be used in a function that returns a value, so the empty list is handled by
    // the early return before element 0 is read.
    EXPECT_EQ(server.targets().size(), 1u);
    if (server.targets().empty()) return {};
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(server.targets()[0]));
    EXPECT_EQ(url.path(), "/kxd/sendmessage.asp");
    std::vector<std::pair<std::string, std::string>> items;
    // The query is split at & and = first and each value decoded afterwards, so a %26 inside a
    // value comes back as an ampersand without starting a new item. QUrlQuery leaves a plus sign
    // as it is and does not read it as a blank.
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
      items.push_back({k.toStdString(), v.toStdString()});
    return items;
  }

  // Already listening when SetUp asks for its address, so nothing here starts it.
  HttpTestServer server;
  // Once a test has closed the window it asks isOpen and no longer goes through this pointer.
  utilities::frm_helpdesk* w = nullptr;
};

TEST_F(HelpDeskWindow, ShowsItsFormWithoutMinimiseAndMaximiseButtons) {
  EXPECT_EQ(w->windowTitle(), "Help Desk");
  EXPECT_EQ(in<QLabel>(w, "Label1_0")->text(),
            "With this form you can send a message to the help desk. The reply will be sent to "
            "you by email as soon as possible. Before clicking the \"send\" button be sure that "
            "you're connected to Internet.");
  EXPECT_EQ(in<QLabel>(w, "Label1_1")->text(), "Your name:");
  EXPECT_EQ(in<QLabel>(w, "Label1_2")->text(), "Your email address:");
  EXPECT_EQ(in<QLabel>(w, "Label1_3")->text(), "Subject:");
  EXPECT_EQ(in<QLabel>(w, "Label1_4")->text(), "Message:");
  EXPECT_EQ(in<QPlainTextEdit>(w, "messaggio")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The title bar buttons belong to the subwindow around the form, so the flags are read there and
  // not from w.
  const Qt::WindowFlags flags = area_.subWindowList().front()->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// The texts are in the order of fill's parameters: name, email, subject, message. GoogleTest finds
// PrintTo by the argument's type and prints the case's name instead of its raw bytes.
struct CheckCase {
  const char* name;
  std::array<const char*, 4> texts;
  const char* message;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class HelpDeskCheck : public HelpDeskWindow, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(HelpDeskCheck, RefusesAnEmptyTextAndSendsNothing) {
  const CheckCase& c = GetParam();
  fill(c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
  send();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(server.targets().empty());
  EXPECT_TRUE(isOpen("frm_helpdesk"));
}

// The texts are checked in the order of the form and the first empty one decides the message: with
// subject and message both empty, the subject is reported. Case names may hold just letters,
// digits and underscores, as they become part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    HelpDesk, HelpDeskCheck,
    ::testing::Values(
        CheckCase{"Name", {"", "a@b", "s", "m"}, "The name is not correct!"},
        CheckCase{"Email", {"Ann", "", "s", "m"}, "The email address is not correct!"},
        CheckCase{"SubjectBeforeMessage", {"Ann", "a@b", "", ""}, "The subject is not correct!"},
        CheckCase{"Message", {"Ann", "a@b", "s", ""}, "The message is not correct!"},
        CheckCase{"AllEmpty", {"", "", "", ""}, "The name is not correct!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
  const char* name;
  QByteArray reply;
  const char* message;
  MsgIcon icon;
  friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }
};

class HelpDeskReply : public HelpDeskWindow, public ::testing::WithParamInterface<ReplyCase> {};

// The reply is compared as a whole: capitals, a trailing blank or a line break turn success into
// the error message. The window closes in both outcomes, unlike after a failed request.
TEST_P(HelpDeskReply, OnlyExactlyOkIsSuccessAndTheWindowCloses) {
  const ReplyCase& c = GetParam();
  server.reply(c.reply);
  fill("Ann", "ann@example.org", "Hello", "A question");
  send();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, c.message);
  EXPECT_EQ(msgs.shown[0].icon, c.icon);
  EXPECT_FALSE(isOpen("frm_helpdesk"));
}

INSTANTIATE_TEST_SUITE_P(
    HelpDesk, HelpDeskReply,
    ::testing::Values(
        ReplyCase{"Ok", "ok", "The data were succesfully sent!", MsgIcon::Information},
        ReplyCase{"UpperCase", "OK", "An error occurred. Givin'up...", MsgIcon::Exclamation},
        ReplyCase{"TrailingBlank", "ok ", "An error occurred. Givin'up...", MsgIcon::Exclamation},
        ReplyCase{"LineBreak", "ok\r\n", "An error occurred. Givin'up...", MsgIcon::Exclamation},
        ReplyCase{"Empty", "", "An error occurred. Givin'up...", MsgIcon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

// The message carries "&m=injected&n=z", which would arrive as two further items if the ampersands
// were sent bare. Comparing the whole list catches extra items as well as a changed order.
TEST_F(HelpDeskWindow, EachTextArrivesAsOneValueWhateverItHolds) {
  server.reply("ok");
  fill("Ann & Bob", "ann+bob@example.org", "Hi=there?#",
       "line one\nx&m=injected&n=z 100% sure \xC3\xA8");
  send();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"n", "Ann & Bob"},
      {"e", "ann+bob@example.org"},
      {"s", "Hi=there?#"},
      {"m", "line one\nx&m=injected&n=z 100% sure \xC3\xA8"},
  };
  EXPECT_EQ(received(), expected);
  // rfind with position 0 tests just the start of the string. The raw target shows what decoding
  // hides: a blank is sent as %20 and an ampersand as %26.
  EXPECT_EQ(server.targets()[0].rfind("/kxd/sendmessage.asp?n=Ann%20%26%20Bob&e=", 0), 0u)
      << server.targets()[0];
}

TEST_F(HelpDeskWindow, AFailedRequestIsReportedAndKeepsWhatWasTyped) {
  struct Case {
    const char* name;
    std::function<void(HttpTestServer&)> arrange;
    const char* reason;
  };
  // The cases share one window and one configuration, so a change made by one stays for those
  // after it; the case that moves the web site to a dead port therefore comes last. In the endless
  // reply the repeated block is 2 x 32768 = 65536 bytes, and 64 of them reach the 4 MiB limit.
  const Case cases[] = {
      // Before the time-out's case, which shortens the time allowed.
      {"endless reply",
       [](HttpTestServer& s) { s.replyEndlessly(QByteArray("ok").repeated(32768)); },
       "The reply of 127.0.0.1 is larger than 4 MiB."},
      {"redirect loop", [](HttpTestServer& s) { s.redirectTo("/kxd/sendmessage.asp"); },
       "127.0.0.1 sends the request on from address to address without end (a redirect loop)."},
      {"time-out",
       [](HttpTestServer& s) {
         // The configuration changes while the window is open, so the time-out has to be read at
         // sending, not at opening.
         s.neverReply();
         Config c = config();
         c.requestTimeoutMs = 300;
         setConfig(c);
       },
       "No reply came from 127.0.0.1 within 300 milliseconds."},
      {"error status", [](HttpTestServer& s) { s.reply("oops", 500); },
       "127.0.0.1 answered with the error 500"},
      {"no server",
       [](HttpTestServer&) {
         // Port 0 lets the system pick a free port. The number is read while the server still
         // listens; the server dies at the end of this function, leaving a port where nobody
         // answers.
         QTcpServer gone;
         gone.listen(QHostAddress::LocalHost, 0);
         Config c = config();
         c.webSite = QString("http://127.0.0.1:%1").arg(gone.serverPort());
         setConfig(c);
       },
       "The connection to 127.0.0.1 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the message and the planned reply of the previous case would count in this
    // one.
    msgs.shown.clear();
    server.forgetReplies();
    c.arrange(server);
    fill("Ann", "ann@example.org", "Hello", "Kept");
    send();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text.rfind("An error occurred. Givin'up...\n", 0), 0u)
        << msgs.shown[0].text;
    EXPECT_NE(msgs.shown[0].text.find(c.reason), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    // Fatal, because the next line and the following cases need the window.
    ASSERT_TRUE(isOpen("frm_helpdesk"));
    EXPECT_EQ(in<QPlainTextEdit>(w, "messaggio")->toPlainText(), "Kept");
  }
}

// In the one-line boxes Enter moves the focus on; in the message it is ordinary input, so the
// fourth press leaves the focus there and adds a line break. None of the presses sends the form.
TEST_F(HelpDeskWindow, EnterMovesFromTheNameToTheMessage) {
  in<QLineEdit>(w, "nome")->setFocus();
  for (const char* next : {"email", "subject", "messaggio"}) {
    pressEnter();
    EXPECT_EQ(focusName(), next);
  }
  pressEnter();
  EXPECT_EQ(focusName(), "messaggio") << "Enter in the message starts a new line";
  EXPECT_EQ(in<QPlainTextEdit>(w, "messaggio")->toPlainText(), "\n");
  EXPECT_TRUE(server.targets().empty());
}

// The four texts would pass the form's checks, so the missing request is due to Cancel and not to
// a refusal.
TEST_F(HelpDeskWindow, CancelClosesWithoutSending) {
  fill("Ann", "a@b", "s", "m");
  in<QPushButton>(w, "Command2")->click();
  EXPECT_FALSE(isOpen("frm_helpdesk"));
  EXPECT_TRUE(server.targets().empty());
}

}  // namespace
}  // namespace kp::test
