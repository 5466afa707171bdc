#pragma once
// A synchronous GET of a URL as text, for the windows that wait for a web page's answer. The call
// returns when the reply is in, the connection failed, the reply grew past the limit or the time
// is up; meanwhile the windows are repainted but take no input.
#include <cstdint>
#include <string>

#include <QUrl>

namespace kp {

// No page the program asks for answers with more than a few hundred kilobytes (the update of a
// whole archive of drawings is about 100 KB): a longer reply is refused, and it is never held
// beyond this size.
inline constexpr int MaxReplyMiB = 4;
inline constexpr int64_t MaxReplyBytes = int64_t{MaxReplyMiB} * 1024 * 1024;

struct FetchResult {
  enum class Outcome {
    Ok,            // `text` holds the reply
    Connection,    // no connection, or it broke before the reply was in
    HttpStatus,    // the server answered with an error status (`httpStatus`)
    TimedOut,      // no whole reply within the time allowed
    TooLarge,      // the reply is longer than MaxReplyBytes: none of it is kept
    RedirectLoop,  // the server sent the request on from address to address without end
  };
  Outcome outcome = Outcome::Connection;
  std::string text;    // the reply's bytes as they came (UTF-8 for our pages)
  int httpStatus = 0;  // when the server answered
  std::string host;    // the server as the messages name it ("www.example.com")
  std::string error;   // what went wrong, a sentence for the user (empty when Ok)
  bool ok() const { return outcome == Outcome::Ok; }
};

// Fetches `url` with a GET and no headers of our own, waiting at most `timeoutMs` milliseconds
// and reading at most MaxReplyBytes of the reply.
FetchResult fetchText(const QUrl& url, int timeoutMs);

}  // namespace kp
