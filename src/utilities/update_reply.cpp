/*
 * Builds the query for newer drawings and parses the reply into them. parseUpdateReply cuts the
 * text at "%" into records and at "|" into fields, then checks field count, digits, date and
 * numbers in that order. Drawings collect in a local list that moves into the result only after
 * the last record passes. Until then the result keeps its default kind, Refused, so an early
 * return only has to set the notice.
 */
#include "utilities/update_reply.h"

#include <array>
#include <optional>

namespace kp::utilities {

namespace {

constexpr int FieldsPerRecord = 9;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
  return t;
}

// Digits only; every value past 99999 is out of every range here, so it stops growing there.
std::optional<int> wholeNumber(std::string_view t) {
  if (t.empty()) return std::nullopt;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    // The value never passes 999999, so a long run of digits cannot overflow int, while the loop
    // still goes on to find a later non-digit.
    if (v <= 99999) v = v * 10 + (c - '0');
  }
  return v;
}

// A field as the message quotes it: a long one is cut.
std::string quoted(std::string_view t) {
  return t.size() <= 12 ? std::string(t) : std::string(t.substr(0, 12)) + "...";
}

Notice refusal(size_t record, const std::string& why) {
  return Notice{"The update service sent a reply that cannot be read: record " +
                    std::to_string(record) + " " + why + ". Nothing was added.",
                MsgIcon::Exclamation};
}

std::string ordinalField(int f) {
  // The order must match the fields of a record, since f is the field's index there.
  static const char* const names[FieldsPerRecord] = {
      "year",         "month",         "day",          "first number", "second number",
      "third number", "fourth number", "fifth number", "sixth number"};
  return names[f];
}

}  // namespace

std::string updateRequest(const CalendarDate& newest) {
  return std::string(UpdatePage) + "?year=" + std::to_string(newest.year) +
         "&month=" + std::to_string(newest.month) + "&day=" + std::to_string(newest.day);
}

UpdateReply parseUpdateReply(std::string_view reply) {
  UpdateReply out;
  if (reply.empty()) {
    out.kind = UpdateReply::Kind::NoUpdates;
    out.notice = Notice{MsgNoUpdates, MsgIcon::None};
    return out;
  }
  std::vector<DownloadedDrawing> drawings;
  size_t record = 0;
  // Only text closed by "%" is a record: a non-empty reply without one gives Drawings with an
  // empty list.
  for (size_t end; (end = reply.find('%')) != std::string_view::npos;
       reply.remove_prefix(end + 1)) {
    ++record;
    const std::string_view piece = reply.substr(0, end);
    std::array<std::string_view, FieldsPerRecord> fields;
    size_t count = 0;
    for (size_t start = 0;;) {
      // Each bar adds a field to the first, so even an empty record counts as one field and is
      // refused for its count.
      const size_t bar = piece.find('|', start);
      const std::string_view f =
          piece.substr(start, bar == std::string_view::npos ? piece.npos : bar - start);
      // Extra fields are counted but not stored, which keeps the index inside the array.
      if (count < FieldsPerRecord) fields[count] = trimmed(f);
      ++count;
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    if (count < FieldsPerRecord) {
      out.notice = refusal(record, "has " + std::to_string(count) +
                                       (count == 1 ? " field" : " fields") + " instead of nine");
      return out;
    }
    if (count > FieldsPerRecord) {
      out.notice = refusal(record, "has more than nine fields");
      return out;
    }
    std::array<int, FieldsPerRecord> v{};
    for (int f = 0; f < FieldsPerRecord; ++f) {
      const std::optional<int> n = wholeNumber(fields[f]);
      if (!n) {
        out.notice = refusal(record, "has a " + ordinalField(f) + " that is not a whole number");
        return out;
      }
      v[f] = *n;
    }
    DownloadedDrawing d;
    // The first three fields are the date; the drawn numbers start at index 3, hence the 3 + i
    // below.
    d.date = CalendarDate{v[0], v[1], v[2]};
    if (!isValidDate(d.date)) {
      out.notice =
          refusal(record, "has an impossible date (year " + quoted(fields[0]) + ", month " +
                              quoted(fields[1]) + ", day " + quoted(fields[2]) + ")");
      return out;
    }
    for (int i = 0; i < NumeriPerEstrazione; ++i) {
      const int n = v[3 + i];
      if (n < 1 || n > NumeriTotali) {
        // The message quotes the field's text because n may be a shortened value: wholeNumber
        // reads "12345678" as 123456.
        out.notice = refusal(record, "has the number " + quoted(fields[3 + i]) + ", outside 1..42");
        return out;
      }
      // Comparing with the earlier numbers alone finds any repeat, since each number takes its
      // turn as n.
      for (int p = 0; p < i; ++p)
        if (d.numbers[p] == n) {
          out.notice = refusal(record, "has the number " + std::to_string(n) + " twice");
          return out;
        }
      d.numbers[i] = static_cast<int16_t>(n);
    }
    drawings.push_back(d);
  }
  out.kind = UpdateReply::Kind::Drawings;
  out.drawings = std::move(drawings);
  return out;
}

}  // namespace kp::utilities
