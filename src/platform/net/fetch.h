#pragma once
// A synchronous GET of a URL as text, for the windows that wait for a web page's answer. The call
// returns when the reply is in, the connection failed or the time is up; meanwhile the windows
// are repainted but take no input.
#include <string>

#include <QUrl>

namespace kp {

struct FetchResult {
  enum class Outcome {
    Ok,          // `text` holds the reply
    Connection,  // no connection, or it broke before the reply was in
    HttpStatus,  // the server answered with an error status (`httpStatus`)
    TimedOut,    // no whole reply within the time allowed
  };
  Outcome outcome = Outcome::Connection;
  std::string text;    // the reply's bytes as they came (UTF-8 for our pages)
  int httpStatus = 0;  // when the server answered
  std::string error;   // what went wrong, a sentence for the user (empty when Ok)
  bool ok() const { return outcome == Outcome::Ok; }
};

// Fetches `url` with a GET and no headers of our own, waiting at most `timeoutMs` milliseconds.
FetchResult fetchText(const QUrl& url, int timeoutMs);

}  // namespace kp
