#include "platform/net/fetch.h"

#include <QTcpServer>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "http_test_server.h"

namespace kp {
namespace {

using Outcome = FetchResult::Outcome;

// The target is taken as already percent-encoded, so a test can compare it letter by letter with
// what the server logged.
QUrl at(const test::HttpTestServer& s, const char* target) {
  return QUrl::fromEncoded(s.site().toUtf8() + target);
}

TEST(FetchText, ReturnsTheReplyAsItCame) {
  test::HttpTestServer server;
  ASSERT_TRUE(server.listening());
  server.reply("2002|3|9|5|11|23|30|38|41%\r\n\xC3\xA8");
  const FetchResult r = fetchText(at(server, "/kxd/page.asp?year=2002&month=3&day=7"), 5000);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.text, "2002|3|9|5|11|23|30|38|41%\r\n\xC3\xA8");
  EXPECT_EQ(r.httpStatus, 200);
  EXPECT_TRUE(r.error.empty());
  ASSERT_EQ(server.targets().size(), 1u);
  EXPECT_EQ(server.targets()[0], "/kxd/page.asp?year=2002&month=3&day=7");
}

TEST(FetchText, AnEmptyReplyIsAReply) {
  test::HttpTestServer server;
  server.reply("");
  const FetchResult r = fetchText(at(server, "/empty"), 5000);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.text, "");
}

TEST(FetchText, AnErrorStatusIsNamed) {
  test::HttpTestServer server;
  server.reply("gone", 404);
  const FetchResult r = fetchText(at(server, "/missing"), 5000);
  EXPECT_EQ(r.outcome, Outcome::HttpStatus);
  EXPECT_EQ(r.httpStatus, 404);
  EXPECT_TRUE(r.text.empty());
  EXPECT_EQ(r.error, "127.0.0.1 answered with the error 404 (Not Found).");
}

TEST(FetchText, NoServerIsAConnectionFailure) {
  quint16 port = 0;
  {
    QTcpServer closed;  // a port nobody listens on once it is closed
    // Port 0 lets the system pick a free port, and the inner scope closes the listener before the
    // fetch starts.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    port = closed.serverPort();
  }
  const FetchResult r = fetchText(QUrl(QString("http://127.0.0.1:%1/kxd").arg(port)), 5000);
  EXPECT_EQ(r.outcome, Outcome::Connection);
  EXPECT_NE(r.error.find("The connection to 127.0.0.1 failed"), std::string::npos) << r.error;
}

TEST(FetchText, GivesUpWhenTheTimeIsOut) {
  test::HttpTestServer server;
  server.neverReply();
  const FetchResult r = fetchText(at(server, "/slow"), 300);
  EXPECT_EQ(r.outcome, Outcome::TimedOut);
  EXPECT_EQ(r.error, "No reply came from 127.0.0.1 within 300 milliseconds.");
  EXPECT_EQ(server.targets().size(), 1u);
}

// The most the process has held so far, in kilobytes.
long peakResidentKb() {
  // This is a high-water mark that never falls, so the difference of two calls is how far the peak
  // rose between them; memory reused below the old peak does not show.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST(FetchText, AnEndlessReplyIsGivenUpAtTheLimitWithinBoundedMemory) {
  test::HttpTestServer server;
  server.replyEndlessly(QByteArray(64 * 1024, '7'));  // no "%", no length, no end
  const long before = peakResidentKb();
  // The long timeout lets the size limit end the transfer before the clock does: 64 chunks of 64
  // KiB make exactly 4 MiB, and the next byte is too much.
  const FetchResult r = fetchText(at(server, "/kxd/veltrian_ruduz_update.asp"), 30000);
  const long grown = peakResidentKb() - before;
  EXPECT_EQ(r.outcome, Outcome::TooLarge) << r.error;
  EXPECT_EQ(r.error, "The reply of 127.0.0.1 is larger than 4 MiB.");
  EXPECT_EQ(r.host, "127.0.0.1");
  EXPECT_TRUE(r.text.empty());
  EXPECT_GT(server.endlessBytesSent(), MaxReplyBytes);
  // The limit, its doubling while the text grows, and the transfer's buffers; nothing like the
  // gigabytes the server would go on sending.
  EXPECT_LT(grown, 64 * 1024) << "kilobytes";
}

struct SizeCase {
  const char* name;
  int64_t bytes;
  bool withLength;
  bool refused;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class FetchTextSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FetchTextSize, AReplyUpToTheLimitIsReadWholeAndOneByteMoreIsRefused) {
  const SizeCase& c = GetParam();
  test::HttpTestServer server;
  QByteArray body(static_cast<qsizetype>(c.bytes), '1');
  // First and last byte differ from the filling, so a reply that lost either end compares unequal.
  body[0] = '2';
  body[body.size() - 1] = '%';
  if (c.withLength) server.reply(body);
  else server.replyWithoutLength(body);
  const FetchResult r = fetchText(at(server, "/big"), 30000);
  if (c.refused) {
    EXPECT_EQ(r.outcome, Outcome::TooLarge) << r.error;
    EXPECT_EQ(r.error, "The reply of 127.0.0.1 is larger than 4 MiB.");
    EXPECT_TRUE(r.text.empty());
  } else {
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.text.size(), static_cast<size_t>(c.bytes));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 4 MiB.
    EXPECT_TRUE(r.text == std::string_view(body.constData(), static_cast<size_t>(body.size())));
  }
}

// The limit itself still passes and one byte more does not, with or without a Content-Length. The
// names end up in the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    FetchText, FetchTextSize,
    ::testing::Values(SizeCase{"AtTheLimitWithItsLength", MaxReplyBytes, true, false},
                      SizeCase{"AtTheLimitWithoutLength", MaxReplyBytes, false, false},
                      SizeCase{"OneByteOverWithItsLength", MaxReplyBytes + 1, true, true},
                      SizeCase{"OneByteOverWithoutLength", MaxReplyBytes + 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FetchText, ARedirectLoopIsToldAsSuch) {
  test::HttpTestServer server;
  // The last scripted reply is repeated, so each request for /loop is sent back to /loop until the
  // client stops.
  server.redirectTo("/loop");
  const FetchResult r = fetchText(at(server, "/loop"), 30000);
  EXPECT_EQ(r.outcome, Outcome::RedirectLoop);
  EXPECT_EQ(r.error,
            "127.0.0.1 sends the request on from address to address without end "
            "(a redirect loop).");
  EXPECT_TRUE(r.text.empty());
  EXPECT_GT(server.targets().size(), 2u);
}

TEST(FetchText, ARedirectToAPageIsFollowed) {
  test::HttpTestServer server;
  server.redirectTo("/kxd/here.asp");
  server.reply("ok");
  const FetchResult r = fetchText(at(server, "/kxd/there.asp"), 5000);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.text, "ok");
  EXPECT_EQ(server.targets(), (std::vector<std::string>{"/kxd/there.asp", "/kxd/here.asp"}));
}

// These share the Connection outcome with an unreachable server, so the message is what tells the
// two apart.
TEST(FetchText, RefusesWhatIsNoWebAddress) {
  for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
    const FetchResult r = fetchText(QUrl(url), 1000);
    EXPECT_EQ(r.outcome, Outcome::Connection) << url;
    EXPECT_NE(r.error.find("is not a web address"), std::string::npos) << url;
  }
}

}  // namespace
}  // namespace kp
