#include "platform/net/fetch.h"

#include <algorithm>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kp {

namespace {

std::string host(const QUrl& url) {
  const QString h = url.host();
  return h.isEmpty() ? url.toDisplayString().toStdString() : h.toStdString();
}

std::string seconds(int ms) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " milliseconds";
}

}  // namespace

FetchResult fetchText(const QUrl& url, int timeoutMs) {
  FetchResult result;
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    result.error = "The address \"" + url.toDisplayString().toStdString() +
                   "\" is not a web address.";
    return result;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  QNetworkReply* reply = manager.get(request);

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) {
    timer.start(std::max(1, timeoutMs));
    // Paint events still run, so the windows do not turn blank; clicks and keys wait, so no
    // command can start (or a window close) while this one is waiting.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  timer.stop();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  result.httpStatus = status.isValid() ? status.toInt() : 0;
  if (timedOut) {
    result.outcome = FetchResult::Outcome::TimedOut;
    result.error = "No reply came from " + host(url) + " within " + seconds(timeoutMs) + ".";
  } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299)) {
    result.outcome = FetchResult::Outcome::HttpStatus;
    const QString phrase =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    result.error = host(url) + " answered with the error " + std::to_string(result.httpStatus) +
                   (phrase.isEmpty() ? "" : " (" + phrase.toStdString() + ")") + ".";
  } else if (reply->error() != QNetworkReply::NoError) {
    result.outcome = FetchResult::Outcome::Connection;
    result.error = "The connection to " + host(url) +
                   " failed: " + reply->errorString().toStdString() + ".";
  } else {
    result.outcome = FetchResult::Outcome::Ok;
    const QByteArray body = reply->readAll();
    result.text.assign(body.constData(), static_cast<size_t>(body.size()));
  }
  delete reply;
  return result;
}

}  // namespace kp
