/*
 * Covers the steps around sending a help desk message: the four texts are checked, then packed
 * into one path with its query, and the reply is turned into a notice. Building the request does
 * not repeat the check, so the caller has to run it first.
 */
#include "utilities/help_desk.h"

namespace kp::utilities {

std::optional<Notice> checkHelpDesk(const HelpDeskTexts& t) {
  if (t.nome.empty()) return Notice{MsgHelpDeskName, MsgIcon::Exclamation};
  if (t.email.empty()) return Notice{MsgHelpDeskEmail, MsgIcon::Exclamation};
  if (t.subject.empty()) return Notice{MsgHelpDeskSubject, MsgIcon::Exclamation};
  if (t.messaggio.empty()) return Notice{MsgHelpDeskMessage, MsgIcon::Exclamation};
  return std::nullopt;
}

std::string percentEncode(std::string_view utf8) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    // Where char is signed, bytes above 0x7F are negative and would index hex out of range.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      // The high four bits come first: a blank, 0x20, becomes "%20".
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string helpDeskRequest(const HelpDeskTexts& t) {
  return std::string(HelpDeskPage) + "?n=" + percentEncode(t.nome) +
         "&e=" + percentEncode(t.email) + "&s=" + percentEncode(t.subject) +
         "&m=" + percentEncode(t.messaggio);
}

// Case and length count, so "OK" or "ok" with a line end is a failure.
bool helpDeskAccepted(std::string_view reply) { return reply == "ok"; }

Notice helpDeskOutcome(std::string_view reply) {
  if (helpDeskAccepted(reply)) return Notice{MsgHelpDeskSent, MsgIcon::Information};
  return Notice{MsgHelpDeskFailed, MsgIcon::Exclamation};
}

}  // namespace kp::utilities
