#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the windows that fetch web pages: it answers
// every GET with the next scripted reply (the last one again once the script runs out) and keeps
// the request targets it received. It runs in the test's own thread: it answers while the code
// under test waits in its event loop. Stopped (and its port closed) when it goes.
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
    bool silent = false;  // read the request and never answer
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
    script_.push_back({status, std::move(body), false});
  }
  void neverReply() { script_.push_back({200, {}, true}); }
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
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += r.body;
    s->write(out);
    s->disconnectFromHost();
  }

  static QByteArray phrase(int status) {
    switch (status) {
      case 200: return "OK";
      case 404: return "Not Found";
      case 500: return "Internal Server Error";
      default: return "Status";
    }
  }

  std::unique_ptr<QTcpServer> server_;
  std::deque<Reply> script_;
  std::vector<std::string> targets_;
  std::vector<QPointer<QTcpSocket>> open_;
};

}  // namespace kp::test
