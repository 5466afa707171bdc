#pragma once
// The online update: the request for the drawings after the archive's newest one, and the
// reading of the service's reply ("%"-terminated records of nine "|"-separated fields).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lottery.h"
#include "utilities/calendar_date.h"
#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr const char* UpdatePage = "/kxd/veltrian_ruduz_update.asp";
inline constexpr const char* MsgNoUpdates =
    "No updates available. Probably the archive is already up to date...";

// Path and query for the site's host: "/kxd/veltrian_ruduz_update.asp?year=2002&month=3&day=7".
std::string updateRequest(const CalendarDate& newest);

struct DownloadedDrawing {
  CalendarDate date;
  NumeriEstrazione numbers{};  // in drawing order, as the reply lists them
  bool operator==(const DownloadedDrawing&) const = default;
};

struct UpdateReply {
  enum class Kind {
    NoUpdates,  // the reply was empty: show `notice` (no icon)
    Drawings,   // show the frame and add `drawings`, in reply order (there may be none)
    Refused,    // the reply cannot be read: show `notice`, add nothing
  };
  Kind kind = Kind::Refused;
  std::vector<DownloadedDrawing> drawings;
  Notice notice;
};

// Every record before the last "%" must hold exactly nine whole decimal numbers (blanks and line
// breaks around a field allowed): a real date (year 1..9999) and six distinct numbers 1..42. One
// bad record refuses the whole reply, naming the record. Text after the last "%" is ignored.
UpdateReply parseUpdateReply(std::string_view reply);

}  // namespace kp::utilities
