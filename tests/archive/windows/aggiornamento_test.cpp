/*
 * Drives the update window through its buttons against a local HTTP server and checks what it asks
 * for, shows and stores. A test opens the window with openUpdate(), scripts the server, then calls
 * update(). The script has to come first, because the click returns only when the reply, refusal
 * or time-out has been dealt with. Accepted records wait as grid rows until Command2 writes them
 * to the archive or Command3 drops them. Refusals leave one recorded message, no rows and an
 * unchanged archive.
 */
#include "archive/windows/aggiornamento.h"

#include <QGroupBox>
#include <QLabel>
#include <QTcpServer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "archive_windows.h"
#include "platform/data/config.h"
#include "platform/net/fetch.h"
#include "platform/net/http_test_server.h"
#include "utilities/update_reply.h"

namespace kp::test {
namespace {

using Row = std::vector<QString>;

// In date order, so that archive(), which reads back by date, can be compared with it directly.
// The newest date is 7 March 2002, and the replies below carry later ones, mostly 9 and 12 March.
const std::vector<Drawing> kArchive = {
    {QDate(2002, 3, 1), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 3, 7), {7, 8, 9, 10, 11, 12}},
};

// Adds a scripted server and the update window to the archive fixture. The configuration is
// global, so each test saves it, points it at its own server and puts it back.
class UpdateWindow : public ArchiveWindows {
 protected:
  void SetUp() override {
    ArchiveWindows::SetUp();
    ASSERT_TRUE(server.listening());
    savedConfig = config();
    // Starts from a default Config, not from the current one, so the settings a test does not name
    // have their default values.
    Config c;
    c.webSite = server.site();
    c.requestTimeoutMs = 5000;
    setConfig(c);
  }
  void TearDown() override {
    // The base closes the windows first, so they go while the test's configuration still holds;
    // only then is the saved one restored.
    ArchiveWindows::TearDown();
    setConfig(savedConfig);
  }
  // The fixture has to exist before the registration, which hands its drawings to the windows. The
  // cast is unchecked and relies on the form registered under this name being an Aggiornamento.
  // Both w and updateGrid are usable only as long as the window is open.
  void openUpdate(const std::vector<Drawing>& archive = kArchive) {
    fixture_ = std::make_unique<DrawsFixture>(archive);
    registerArchiveWindows(registry_, host_, fixture_->drawings());
    w = static_cast<Aggiornamento*>(host_.open("Aggiornamento"));
    ASSERT_NE(w, nullptr);
    updateGrid = in<FlexGrid>(w, "Griglia");
  }
  // click() calls the button's handler directly, so the tests can check rows and messages on the
  // very next line, without waiting.
  void update() { in<QPushButton>(w, "Command1")->click(); }
  // isVisibleTo(w) tells whether the frame would be seen if w were, so the answer does not depend
  // on w itself being on the screen.
  bool frameShown() { return in<QGroupBox>(w, "frame")->isVisibleTo(w); }
  // Row 0 is the header, so reading starts at 1 and a grid with nothing but its header gives an
  // empty list. The seven columns are the date and six numbers.
  std::vector<Row> rows() const {
    std::vector<Row> t;
    for (int r = 1; r < updateGrid->Rows(); ++r) {
      t.emplace_back();
      for (int c = 0; c < 7; ++c) t.back().push_back(updateGrid->TextMatrix(r, c));
    }
    return t;
  }
  // Handles waiting events first, so that a close still in the queue has taken effect before the
  // window is looked up.
  bool updateOpen() const {
    QApplication::processEvents();
    return host_.find("Aggiornamento") != nullptr;
  }
  // Reads the stored drawings back, not the rows on the screen. In this class the name hides the
  // inherited pointer `archive`, which stays null here because openArchive() is not called.
  std::vector<Drawing> archive() { return fixture_->drawings().all(); }

  HttpTestServer server;
  Config savedConfig;
  Aggiornamento* w = nullptr;
  FlexGrid* updateGrid = nullptr;
};

TEST_F(UpdateWindow, OpensWithTheFrameHiddenAndTheGridHeader) {
  openUpdate();
  EXPECT_EQ(w->windowTitle(), "Online Update");
  EXPECT_EQ(in<QLabel>(w, "Label1")->text(), "Connect to Internet and click Update");
  EXPECT_EQ(in<QGroupBox>(w, "frame")->title(), "The following drawings will be added");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Update");
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Ok");
  EXPECT_EQ(in<QPushButton>(w, "Command3")->text(), "Cancel");
  EXPECT_FALSE(frameShown());
  ASSERT_EQ(updateGrid->Rows(), 1);
  EXPECT_EQ(updateGrid->TextMatrix(0, 0), "Date");
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(updateGrid->TextMatrix(0, c), QString::number(c));
  EXPECT_EQ(updateGrid->ColWidth(0), 1300);
  EXPECT_EQ(updateGrid->ColWidth(6), 450);
  EXPECT_TRUE(server.targets().empty()) << "nothing is asked before Update";
}

TEST_F(UpdateWindow, AsksForTheDrawingsAfterTheNewestOne) {
  // The newest drawing is deliberately the first in the list: taking the last one stored would ask
  // from year=2001&month=12&day=25. Month and day go out without leading zeros.
  openUpdate(
      {{QDate(2002, 3, 7), {1, 2, 3, 4, 5, 6}}, {QDate(2001, 12, 25), {7, 8, 9, 10, 11, 12}}});
  server.reply("");
  update();
  ASSERT_EQ(server.targets().size(), 1u);
  EXPECT_EQ(server.targets()[0], "/kxd/veltrian_ruduz_update.asp?year=2002&month=3&day=7");
}

// A reply that is accepted, with the rows expected from it. PrintTo makes a failure show the
// case's name instead of a dump of its members.
struct ReplyCase {
  const char* name;
  QByteArray reply;
  std::vector<Row> rows;
  friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateReplyShown : public UpdateWindow, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(UpdateReplyShown, AsRowsUnderTheFrame) {
  const ReplyCase& c = GetParam();
  openUpdate();
  server.reply(c.reply);
  update();
  // The text after << is evaluated only when the check fails, that is when a message exists, so
  // front() is never called on an empty list.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  EXPECT_TRUE(frameShown());
  EXPECT_EQ(rows(), c.rows);
}

// A record counts once its "%" has come, so the tail "2002|3|12|1" is dropped without complaint
// although it has only four fields. With no "%" at all, or blanks only, the frame still appears
// over an empty grid; only a reply of zero bytes is refused, as EmptyReply below shows. Records
// and numbers keep the order of the reply.
INSTANTIATE_TEST_SUITE_P(
    Update, UpdateReplyShown,
    ::testing::Values(
        ReplyCase{"OneRecord", "2002|3|9|5|11|23|30|38|41%",
                  {{"3/9/2002", "5", "11", "23", "30", "38", "41"}}},
        ReplyCase{"TwoRecordsInReplyOrder", "2002|3|12|1|2|3|4|5|6%2002|3|9|41|38|30|23|11|5%",
                  {{"3/12/2002", "1", "2", "3", "4", "5", "6"},
                   {"3/9/2002", "41", "38", "30", "23", "11", "5"}}},
        ReplyCase{"TextAfterTheLastPercentIgnored", "2002|3|9|5|11|23|30|38|41%2002|3|12|1",
                  {{"3/9/2002", "5", "11", "23", "30", "38", "41"}}},
        ReplyCase{"NoPercentNoRow", "2002|3|9|5|11|23|30|38|41", {}},
        ReplyCase{"BlanksOnlyNoRow", " \r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply that is refused. Only the beginning of the message is compared, so a case can leave out
// the sentence that ends it.
struct RefusedCase {
  const char* name;
  QByteArray reply;
  int status;
  std::string message;  // the start of it
  MsgIcon icon;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateRefused : public UpdateWindow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(UpdateRefused, WithAMessageNoRowAndNothingAdded) {
  const RefusedCase& c = GetParam();
  openUpdate();
  server.reply(c.reply, c.status);
  update();
  // Has to be an ASSERT, since the next lines read element 0.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text.substr(0, c.message.size()), c.message) << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[0].icon, c.icon);
  EXPECT_FALSE(frameShown());
  EXPECT_TRUE(rows().empty());
  // Ok is pressed although nothing was listed, to prove that the window kept no record of the
  // refused reply that could still reach the archive.
  in<QPushButton>(w, "Command2")->click();
  EXPECT_EQ(archive(), kArchive);
}

// The cases append the record's number, counted from 1, and the reason.
const std::string kUnreadable = "The update service sent a reply that cannot be read: record ";

// One bad record refuses the whole reply: in NotANumber the first record is good, yet no row may
// appear. Fields 1 to 3 are the date and 4 to 9 the numbers, so the "x" in field 9 is called the
// sixth number. ErrorStatus has a perfectly readable body, which shows that the status alone is
// enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Update, UpdateRefused,
    ::testing::Values(
        RefusedCase{"EmptyReply", "", 200,
                    "No updates available. Probably the archive is already up to date...",
                    MsgIcon::None},
        RefusedCase{"EightFields", "2002|3|9|5|11|23|30|38%", 200,
                    kUnreadable + "1 has 8 fields instead of nine", MsgIcon::Exclamation},
        RefusedCase{"TenFields", "2002|3|9|5|11|23|30|38|41|1%", 200,
                    kUnreadable + "1 has more than nine fields", MsgIcon::Exclamation},
        RefusedCase{"NotANumber", "2002|3|9|5|11|23|30|38|41%2002|3|12|1|2|3|4|5|x%", 200,
                    kUnreadable + "2 has a sixth number that is not a whole number",
                    MsgIcon::Exclamation},
        RefusedCase{"NumberOutsideTheRange", "2002|3|9|5|11|23|30|38|43%", 200,
                    kUnreadable + "1 has the number 43, outside 1..42", MsgIcon::Exclamation},
        RefusedCase{"NumberTwice", "2002|3|9|5|11|23|30|38|5%", 200,
                    kUnreadable + "1 has the number 5 twice", MsgIcon::Exclamation},
        RefusedCase{"ImpossibleDate", "2002|2|30|5|11|23|30|38|41%", 200,
                    kUnreadable + "1 has an impossible date", MsgIcon::Exclamation},
        RefusedCase{"ErrorStatus", "2002|3|9|5|11|23|30|38|41%", 500,
                    "127.0.0.1 answered with the error 500", MsgIcon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten records, each bad in its own way: the reply is refused at the first, which is named.
TEST_F(UpdateWindow, TenBadRecordsRefuseTheReplyNamingTheFirst) {
  openUpdate();
  // The literals join into one string, so this is a single reply of ten records.
  server.reply(
      "2002|3|9|5|11|23|30|38%"        // eight fields
      "2002|3|9|5|11|23|30|38|41|1%"   // ten fields
      "2002|3|9|5|11|23|30|38|x%"      // not a number
      "2002|3|9|5|11|23|30|38|43%"     // outside 1..42
      "2002|3|9|5|11|23|30|38|5%"      // twice
      "2002|2|30|5|11|23|30|38|41%"    // no such day
      "2002|13|1|5|11|23|30|38|41%"    // no such month
      "0|3|9|5|11|23|30|38|41%"        // no year 0
      "2002|3|9|0|11|23|30|38|41%"     // 0
      "%");                            // no field at all
  update();
  // Ten faults, but a single message box.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "The update service sent a reply that cannot be read: record 1 has 8 fields instead "
            "of nine. Nothing was added.");
  EXPECT_FALSE(frameShown());
  EXPECT_TRUE(rows().empty());
  in<QPushButton>(w, "Command2")->click();
  EXPECT_EQ(archive(), kArchive);
}

// One record of a reply that fills `bytes` exactly: 2002|3|9|5|11|23|30|38|41% and blanks before
// the last "%", which the reading allows around a field.
QByteArray recordsFilling(int64_t bytes, int* records) {
  // The record is 26 bytes long. For 60 bytes, n is 2, the body 52 bytes, and 8 blanks go in
  // before the last "%". At least 26 bytes must be asked for, since the blanks need a last record
  // to go into.
  const QByteArray record = "2002|3|9|5|11|23|30|38|41%";
  const int64_t n = bytes / record.size();
  QByteArray body = record.repeated(static_cast<qsizetype>(n));
  body.insert(body.size() - 1, QByteArray(static_cast<qsizetype>(bytes - body.size()), ' '));
  *records = static_cast<int>(n);
  return body;
}

TEST_F(UpdateWindow, AReplyUpToTheLimitListsEveryRecordWithoutCopyingItsTexts) {
  openUpdate();
  int records = 0;
  // At 4 MiB, the limit named in the refusal message, this makes 161319 records and 10 blanks.
  server.reply(recordsFilling(MaxReplyBytes, &records));
  update();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
  ASSERT_EQ(updateGrid->Rows(), 1 + records);
  const Row row = {"3/9/2002", "5", "11", "23", "30", "38", "41"};
  // The first, middle and last row stand for all of them, which keeps the check short with so many
  // rows.
  for (int r : {1, records / 2, records}) {
    Row shown;
    for (int c = 0; c < 7; ++c) shown.push_back(updateGrid->TextMatrix(r, c));
    EXPECT_EQ(shown, row) << r;
  }
  // With 4 MiB of records this bound is less than one byte a row, which no grid that stores seven
  // texts for each row could meet.
  EXPECT_LT(updateGrid->bytesUsed(), size_t{64 * 1024}) << "the texts are made as rows are drawn";
}

// Holds a function instead of a reply, because an endless body cannot be given as a fixed array of
// bytes.
struct TooLargeCase {
  const char* name;
  std::function<void(HttpTestServer&)> script;
  friend void PrintTo(const TooLargeCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateTooLarge : public UpdateWindow, public ::testing::WithParamInterface<TooLargeCase> {};

TEST_P(UpdateTooLarge, IsRefusedNamingTheLimitAndAddsNothing) {
  openUpdate();
  GetParam().script(server);
  update();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The reply of 127.0.0.1 is larger than 4 MiB: nothing was added.");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_FALSE(frameShown());
  EXPECT_TRUE(rows().empty());
  in<QPushButton>(w, "Command2")->click();
  EXPECT_EQ(archive(), kArchive);
}

// The first case has neither "|" nor "%", so the limit must act on the bytes received and not on
// the records found. In the second every record is valid, and the size alone refuses it. The third
// goes one byte past the largest reply accepted above, so the two tests pin the limit from both
// sides.
INSTANTIATE_TEST_SUITE_P(
    Update, UpdateTooLarge,
    ::testing::Values(
        TooLargeCase{"EndlessWithoutSeparator",
                     [](HttpTestServer& s) { s.replyEndlessly(QByteArray(64 * 1024, '2')); }},
        TooLargeCase{"EndlessRecords",
                     [](HttpTestServer& s) {
                       s.replyEndlessly(QByteArray("2002|3|9|5|11|23|30|38|41%").repeated(2048));
                     }},
        TooLargeCase{"OneByteOverTheLimit",
                     [](HttpTestServer& s) {
                       int records = 0;
                       s.replyWithoutLength(recordsFilling(MaxReplyBytes + 1, &records));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateWindow, ARedirectLoopIsToldAsSuch) {
  openUpdate();
  // The target is the very path the window asks for, so each redirect that is followed leads back
  // to another one.
  server.redirectTo("/kxd/veltrian_ruduz_update.asp");
  update();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "127.0.0.1 sends the request on from address to address without end (a redirect "
            "loop). Nothing was added.");
  EXPECT_FALSE(frameShown());
}

TEST_F(UpdateWindow, ATimeOutIsReportedAndAddsNothing) {
  // Changes a copy of the current configuration, so the address of the test server set in SetUp()
  // is kept. The 300 comes back in the message.
  Config c = config();
  c.requestTimeoutMs = 300;
  setConfig(c);
  openUpdate();
  server.neverReply();
  update();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "No reply came from 127.0.0.1 within 300 milliseconds. Nothing was added.");
  EXPECT_FALSE(frameShown());
}

TEST_F(UpdateWindow, NoServerIsReported) {
  Config c = config();
  {
    // Listening on port 0 lets the system choose a free port. The inner block matters: at its end
    // the server is destroyed and the port released, so the address is well formed but nobody
    // answers there.
    QTcpServer gone;
    gone.listen(QHostAddress::LocalHost, 0);
    c.webSite = QString("http://127.0.0.1:%1").arg(gone.serverPort());
  }
  setConfig(c);
  openUpdate();
  update();
  ASSERT_EQ(msgs.shown.size(), 1u);
  // rfind with position 0 tests whether the text begins with these words; what follows them is
  // left open.
  EXPECT_EQ(msgs.shown[0].text.rfind("The connection to 127.0.0.1 failed", 0), 0u)
      << msgs.shown[0].text;
}

TEST_F(UpdateWindow, AnEmptyArchiveHasNoDateToAskFrom) {
  // The braces pass an empty archive; kArchive stands in only when no argument is given.
  openUpdate({});
  update();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  // The window has to notice the missing date before it sends anything.
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(UpdateWindow, UpdateTwiceShowsEveryDrawingTwiceAndOkAddsThemAllByDate) {
  openUpdate();
  server.reply("2002|3|12|1|2|3|4|5|6%2002|3|9|41|38|30|23|11|5%");
  update();
  // The second click adds its rows below the first ones: two records twice make four rows. They
  // are counted before Ok, because Ok closes the window and its grid.
  update();
  ASSERT_EQ(rows().size(), 4u);
  in<QPushButton>(w, "Command2")->click();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(updateOpen());
  const Drawing first{QDate(2002, 3, 9), {41, 38, 30, 23, 11, 5}};
  const Drawing second{QDate(2002, 3, 12), {1, 2, 3, 4, 5, 6}};
  EXPECT_EQ(archive(),
            (std::vector<Drawing>{kArchive[0], kArchive[1], first, first, second, second}))
      << "stored in the order of the reply, read back by date, numbers unsorted";
}

TEST_F(UpdateWindow, OkAddsAllOrNothing) {
  openUpdate();
  server.reply("2002|3|9|5|11|23|30|38|41%2002|3|12|1|2|3|4|5|6%");
  update();
  // The second insert fails: the first must not stay.
  fixture_->database().exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON Zudoruzaredeve WHEN NEW.s1 = 1 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The trigger was made after openUpdate() because the first drawing of kArchive has s1 = 1
  // itself. Now the record with s1 = 5 goes in, the one with s1 = 1 aborts, and an archive equal
  // to kArchive proves that the first insert was undone.
  in<QPushButton>(w, "Command2")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text.rfind("The drawings could not be added.", 0), 0u);
  // After a failure the window stays open, unlike after a successful Ok.
  EXPECT_TRUE(updateOpen());
  EXPECT_EQ(archive(), kArchive);
}

TEST_F(UpdateWindow, CancelAddsNothing) {
  openUpdate();
  server.reply("2002|3|9|5|11|23|30|38|41%");
  update();
  in<QPushButton>(w, "Command3")->click();
  EXPECT_FALSE(updateOpen());
  EXPECT_EQ(archive(), kArchive);
}

TEST_F(UpdateWindow, TheArchiveWindowRefillsAfterOk) {
  openUpdate();
  auto* archiveWindow = static_cast<Archivio*>(host_.open("Archivio"));
  ASSERT_NE(archiveWindow, nullptr);
  ASSERT_EQ(archiveWindow->ArchivioDaAggiornare, 0);
  // Brings the update window back to the front, so that the archive window is not the active one
  // while the drawings change.
  host_.open("Aggiornamento");
  server.reply("2002|3|9|5|11|23|30|38|41%");
  update();
  in<QPushButton>(w, "Command2")->click();
  ASSERT_FALSE(updateOpen());
  // Activating the archive window is what refills it. The flag was 0 at the start as well, so the
  // date in row 1 is the real proof of the refill.
  host_.open("Archivio");
  EXPECT_EQ(archiveWindow->ArchivioDaAggiornare, 0);
  EXPECT_EQ(archiveWindow->findChild<FlexGrid*>("Griglia")->TextMatrix(1, 0), "3/9/2002");
}

// The steps depend on their times: at 100 ms a repaint is requested, at 250 ms the paints are
// counted and a close is tried, and at 600 ms the request times out. Both timers must fire inside
// update().
TEST_F(UpdateWindow, WhileWaitingTheWindowIsRepaintedAndCannotBeClosed) {
  Config c = config();
  c.requestTimeoutMs = 600;
  setConfig(c);
  openUpdate();
  server.neverReply();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      // False lets the event go on to the window, which still has to paint itself.
      return false;
    }
  } counter;
  w->installEventFilter(&counter);
  // Stays -1 if the second timer never ran during the wait, and then the check for more than 0
  // fails too.
  int paintsWhileWaiting = -1;
  QTimer::singleShot(100, w, [&] {
    counter.paints = 0;
    // Only queues a paint, so one is counted only if events are handled while the request is
    // pending.
    w->update();
  });
  QTimer::singleShot(250, w, [&] {
    paintsWhileWaiting = counter.paints;
    host_.close("Aggiornamento");
  });
  update();
  EXPECT_GT(paintsWhileWaiting, 0);
  EXPECT_TRUE(updateOpen()) << "a window waiting for its reply stays";
  ASSERT_EQ(msgs.shown.size(), 1u);
  w->removeEventFilter(&counter);
  // The same call that had no effect during the wait has to work once the wait is over.
  host_.close("Aggiornamento");
  EXPECT_FALSE(updateOpen());
}

}  // namespace
}  // namespace kp::test
