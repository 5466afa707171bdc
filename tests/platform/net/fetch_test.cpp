#include "platform/net/fetch.h"

#include <QTcpServer>
#include <gtest/gtest.h>

#include "http_test_server.h"

namespace kp {
namespace {

using Outcome = FetchResult::Outcome;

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

TEST(FetchText, RefusesWhatIsNoWebAddress) {
  for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
    const FetchResult r = fetchText(QUrl(url), 1000);
    EXPECT_EQ(r.outcome, Outcome::Connection) << url;
    EXPECT_NE(r.error.find("is not a web address"), std::string::npos) << url;
  }
}

}  // namespace
}  // namespace kp
