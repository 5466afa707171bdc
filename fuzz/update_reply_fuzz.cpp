// Feeds arbitrary text to the online update's reply reader. Every input ends in exactly one of:
// no updates (only for an empty reply), drawings (one valid drawing per "%", each matching its
// record read field by field here), or a refusal with a message and no drawing at all.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/update_reply.h"

using namespace kp::utilities;

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "update reply reader: %s\n", what);
  std::abort();
}

// Gives a view into the same text, without copying. A field of nothing but blanks comes back
// empty, which readRecord refuses.
std::string_view trimmed(std::string_view t) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && space(t.front())) t.remove_prefix(1);
  while (!t.empty() && space(t.back())) t.remove_suffix(1);
  return t;
}

// The record's nine fields as plain numbers, or nothing when it is not nine whole numbers.
bool readRecord(std::string_view record, std::array<long long, 9>& v) {
  size_t n = 0;
  while (true) {
    const size_t bar = record.find('|');
    const std::string_view f = trimmed(record.substr(0, bar));
    // Reaching this point with n already 9 means a tenth field, so the test also keeps v[n++]
    // inside the array. An empty field, as in "1||2", is refused too.
    if (n == 9 || f.empty()) return false;
    long long value = 0;
    for (char c : f) {
      if (c < '0' || c > '9') return false;
      // The cap keeps long digit runs from overflowing: from 1000000000000 the next step gives at
      // most ten times that plus 9, which still fits, and is cut back again. A capped value stays
      // far above 42.
      value = std::min(value * 10 + (c - '0'), 1000000000000LL);
    }
    v[n++] = value;
    // The last field has no bar after it. Leaving here with fewer than nine fields makes the final
    // test fail.
    if (bar == std::string_view::npos) break;
    record.remove_prefix(bar + 1);
  }
  return n == 9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const UpdateReply r = parseUpdateReply(reply);
  // The same text is parsed twice to show that the result depends on the text alone and not on
  // anything kept from an earlier call.
  const UpdateReply again = parseUpdateReply(reply);
  if (again.kind != r.kind || again.drawings != r.drawings || !(again.notice == r.notice))
    broken("two reads of one reply differ");

  // The two kinds without drawings are settled inside the switch; only Drawings goes on to the
  // record walk below.
  switch (r.kind) {
    case UpdateReply::Kind::NoUpdates:
      if (size != 0) broken("no updates for a reply that is not empty");
      if (!r.drawings.empty() || r.notice.text != MsgNoUpdates) broken("no updates with rows");
      return 0;
    case UpdateReply::Kind::Refused:
      if (size == 0) broken("an empty reply refused");
      if (!r.drawings.empty()) broken("a refused reply with rows");
      if (r.notice.text.empty() || r.notice.icon != kp::MsgIcon::Exclamation)
        broken("a refusal without its message");
      return 0;
    case UpdateReply::Kind::Drawings:
      break;
    default:
      broken("a reply of no kind");
  }
  if (size == 0) broken("drawings from an empty reply");
  if (!r.notice.text.empty()) broken("drawings with a message");

  std::string_view rest = reply;
  size_t i = 0;
  // Each "%" closes one record, and the step drops the text up to and including it. Text after the
  // last "%" is not looked at here.
  for (size_t end; (end = rest.find('%')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    if (i >= r.drawings.size()) broken("fewer drawings than records");
    std::array<long long, 9> v{};
    if (!readRecord(rest.substr(0, end), v))
      broken("a drawing from a record that is not nine numbers");
    const DownloadedDrawing& d = r.drawings[i++];
    if (d.date.year != v[0] || d.date.month != v[1] || d.date.day != v[2])
      broken("a date other than its record's");
    if (!isValidDate(d.date)) broken("an impossible date accepted");
    // Fields 0 to 2 are the date, so number k sits in field 3 + k. Comparing each number with
    // those before it covers every pair once.
    for (int k = 0; k < 6; ++k) {
      if (d.numbers[k] != v[3 + k]) broken("a number other than its record's");
      if (d.numbers[k] < 1 || d.numbers[k] > 42) broken("a number outside 1..42 accepted");
      for (int j = 0; j < k; ++j)
        if (d.numbers[j] == d.numbers[k]) broken("a repeated number accepted");
    }
  }
  // By now i is the number of "%" signs, so this catches surplus drawings, as the test at the top
  // of the loop catches missing ones.
  if (i != r.drawings.size()) broken("more drawings than records");
  return 0;
}
