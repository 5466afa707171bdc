#pragma once
// The help desk message: the checks of "Send", the request that carries the four texts, and
// what its reply means.
#include <optional>
#include <string>
#include <string_view>

#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr const char* HelpDeskPage = "/kxd/sendmessage.asp";
inline constexpr const char* MsgHelpDeskName = "The name is not correct!";
inline constexpr const char* MsgHelpDeskEmail = "The email address is not correct!";
inline constexpr const char* MsgHelpDeskSubject = "The subject is not correct!";
inline constexpr const char* MsgHelpDeskMessage = "The message is not correct!";
inline constexpr const char* MsgHelpDeskSent = "The data were succesfully sent!";
inline constexpr const char* MsgHelpDeskFailed = "An error occurred. Givin'up...";

// Texts of `nome`, `email`, `subject`, `messaggio`, in UTF-8.
struct HelpDeskTexts {
  std::string nome;
  std::string email;
  std::string subject;
  std::string messaggio;
};

// The first empty text's message (exclamation icon), in the order name, e-mail, subject,
// message; nothing when all four hold something.
std::optional<Notice> checkHelpDesk(const HelpDeskTexts& t);

// Every byte but A-Z a-z 0-9 - . _ ~ as "%" and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view utf8);

// Path and query for the site's host: "/kxd/sendmessage.asp?n=..&e=..&s=..&m=..", each value
// percent-encoded, so that no text can add or change a key.
std::string helpDeskRequest(const HelpDeskTexts& t);

// Only the exact reply "ok" means the help desk took the message.
bool helpDeskAccepted(std::string_view reply);
// The message "Send" ends with: success (information icon) or failure (exclamation icon).
Notice helpDeskOutcome(std::string_view reply);

}  // namespace kp::utilities
