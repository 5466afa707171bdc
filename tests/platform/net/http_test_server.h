#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the windows that fetch web pages: it answers
// every GET with the next scripted reply (the last one again once the script runs out) and keeps
// the request targets it received. It runs in the test's own thread: it answers while the code
// under test waits in its event loop. Stopped (and its port closed) when it goes. A reply can also
// come without its length (the end of the body is the end of the connection), send the request
// on to another address, or never end.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace kp::test {

class HttpTestServer {
 public:
  struct Reply {
    int status = 200;
    QByteArray body;
    bool silent = false;     // read the request and never answer
    bool withLength = true;  // a Content-Length header; without it the body ends with the connection
    bool endless = false;    // `body` sent again and again while the client reads
    QByteArray location;     // a Location header (a redirect)
  };

  HttpTestServer() {
    server_ = std::make_unique<QTcpServer>();
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
      while (QTcpSocket* s = server_->nextPendingConnection()) accept(s);
    });
    server_->listen(QHostAddress::LocalHost, 0);
  }
  ~HttpTestServer() {
    for (const QPointer<QTcpSocket>& s : open_)
      if (s) s->abort();
    server_->close();
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool listening() const { return server_->isListening(); }
  quint16 port() const { return server_->serverPort(); }
  // "http://127.0.0.1:PORT", the web site setting that points at this server.
  QString site() const { return QString("http://127.0.0.1:%1").arg(port()); }

  void reply(QByteArray body, int status = 200) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    script_.push_back(std::move(r));
  }
  void neverReply() {
    Reply r;
    r.silent = true;
    script_.push_back(std::move(r));
  }
  // The body without its length, for a client that must count what it reads.
  void replyWithoutLength(QByteArray body) {
    Reply r;
    r.body = std::move(body);
    r.withLength = false;
    script_.push_back(std::move(r));
  }
  // `chunk` over and over, with no length and no end, for as long as the client reads.
  void replyEndlessly(QByteArray chunk) {
    Reply r;
    r.body = std::move(chunk);
    r.withLength = false;
    r.endless = true;
    script_.push_back(std::move(r));
  }
  // A redirect to `target` on this server ("/loop" redirected to "/loop" is a loop).
  void redirectTo(QByteArray target, int status = 302) {
    Reply r;
    r.status = status;
    r.location = site().toUtf8() + target;
    script_.push_back(std::move(r));
  }
  // The bytes of the endless replies sent so far.
  qint64 endlessBytesSent() const { return endlessSent_; }
  void forgetReplies() { script_.clear(); }

  // The request targets received ("/kxd/page.asp?x=1"), exactly as they came on the wire.
  const std::vector<std::string>& targets() const { return targets_; }

 private:
  void accept(QTcpSocket* s) {
    open_.push_back(s);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
      buffer->append(s->readAll());
      if (!buffer->contains("\r\n\r\n")) return;
      const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
      buffer->clear();
      const QList<QByteArray> parts = line.split(' ');
      targets_.push_back(parts.size() >= 2 ? parts[1].toStdString() : std::string());
      answer(s);
    });
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  }

  void answer(QTcpSocket* s) {
    Reply r;
    if (!script_.empty()) {
      r = script_.front();
      if (script_.size() > 1) script_.pop_front();
    }
    if (r.silent) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " " + phrase(r.status) + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    if (!r.location.isEmpty()) out += "Location: " + r.location + "\r\n";
    if (r.withLength) out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!r.endless) {
      out += r.body;
      s->write(out);
      s->disconnectFromHost();
      return;
    }
    s->write(out);
    // A little ahead of the client, never more: the server's own buffer stays small.
    const QByteArray chunk = r.body.isEmpty() ? QByteArray(64 * 1024, 'x') : r.body;
    auto more = [this, s, chunk] {
      while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 256 * 1024) {
        s->write(chunk);
        endlessSent_ += chunk.size();
      }
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
    more();
  }

  static QByteArray phrase(int status) {
    switch (status) {
      case 200: return "OK";
      case 301: return "Moved Permanently";
      case 302: return "Found";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return "Status";
    }
  }

  std::unique_ptr<QTcpServer> server_;
  std::deque<Reply> script_;
  std::vector<std::string> targets_;
  std::vector<QPointer<QTcpSocket>> open_;
  qint64 endlessSent_ = 0;
};

}  // namespace kp::test
