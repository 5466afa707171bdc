#include "platform/net/fetch.h"

#include <algorithm>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kp {

namespace {

// What the transfer may hold of the reply before we have read it: the socket is not read further
// until we take the bytes, so a fast server cannot fill the memory behind our back.
constexpr qint64 kTransferBuffer = 256 * 1024;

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
  result.host = host(url);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    result.error = "The address \"" + url.toDisplayString().toStdString() +
                   "\" is not a web address.";
    return result;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  QNetworkReply* reply = manager.get(request);
  reply->setReadBufferSize(kTransferBuffer);

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  bool tooLarge = false;
  auto refuse = [&] {
    tooLarge = true;
    result.text = std::string();  // gives the memory back, not only the length
    reply->abort();
  };
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  // A length the server announces is believed for a refusal at once, never for the memory taken.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid()) return;
    const qint64 n = length.toLongLong();
    if (n > MaxReplyBytes) refuse();
    else if (n > 0) result.text.reserve(static_cast<size_t>(n));
  });
  // The reply is read as it comes, straight into the text, and given up past the limit.
  auto take = [&] {
    while (!tooLarge) {
      const qint64 available = reply->bytesAvailable();
      if (available <= 0) return;
      const size_t held = result.text.size();
      if (static_cast<int64_t>(held) + available > MaxReplyBytes) {
        refuse();
        return;
      }
      result.text.resize(held + static_cast<size_t>(available));
      const qint64 got = reply->read(result.text.data() + held, available);
      result.text.resize(held + static_cast<size_t>(std::max<qint64>(got, 0)));
      if (got <= 0) return;
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) {
    timer.start(std::max(1, timeoutMs));
    // Paint events still run, so the windows do not turn blank; clicks and keys wait, so no
    // command can start (or a window close) while this one is waiting.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  timer.stop();
  if (!timedOut && reply->error() == QNetworkReply::NoError) take();  // what the last signal left

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  result.httpStatus = status.isValid() ? status.toInt() : 0;
  if (tooLarge) {
    result.outcome = FetchResult::Outcome::TooLarge;
    result.error = "The reply of " + result.host + " is larger than " +
                   std::to_string(MaxReplyMiB) + " MiB.";
  } else if (timedOut) {
    result.outcome = FetchResult::Outcome::TimedOut;
    result.error = "No reply came from " + result.host + " within " + seconds(timeoutMs) + ".";
  } else if (reply->error() == QNetworkReply::TooManyRedirectsError) {
    // The last answer is a redirect status, which is no error of the page itself.
    result.outcome = FetchResult::Outcome::RedirectLoop;
    result.error = result.host + " sends the request on from address to address without end " +
                   "(a redirect loop).";
  } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299)) {
    result.outcome = FetchResult::Outcome::HttpStatus;
    const QString phrase =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    result.error = result.host + " answered with the error " + std::to_string(result.httpStatus) +
                   (phrase.isEmpty() ? "" : " (" + phrase.toStdString() + ")") + ".";
  } else if (reply->error() != QNetworkReply::NoError) {
    result.outcome = FetchResult::Outcome::Connection;
    result.error = "The connection to " + result.host +
                   " failed: " + reply->errorString().toStdString() + ".";
  } else {
    result.outcome = FetchResult::Outcome::Ok;
  }
  if (!result.ok()) result.text = std::string();
  delete reply;
  return result;
}

}  // namespace kp
