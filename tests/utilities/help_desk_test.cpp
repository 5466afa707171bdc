/*
 * Checks the path of a help desk message: the four texts are tested for being empty, encoded into
 * one request, and the server's reply is turned into a notice for the user. These steps are tested
 * as functions on strings, with no network. A small query parser, serverReads, plays the receiving
 * side, so random texts can be encoded, split again and compared with what was typed.
 */
#include "utilities/help_desk.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"

namespace kp::utilities {
namespace {

struct CheckCase {
  const char* name;
  HelpDeskTexts texts;
  const char* message;  // nullptr: all checks pass
};
// gtest finds PrintTo through the namespace of its argument, so this has to stand in the same
// namespace as the struct.
KP_CASE_PRINTS_ITS_NAME(CheckCase)

class HelpDeskChecks : public ::testing::TestWithParam<CheckCase> {};

// The order is name, address, subject, message, and only the first empty one is reported. Four
// empty texts therefore give the name message, and a missing subject hides a missing message.
TEST_P(HelpDeskChecks, ReportTheFirstEmptyText) {
  const CheckCase& c = GetParam();
  const std::optional<Notice> n = checkHelpDesk(c.texts);
  if (!c.message) {
    // gtest evaluates the streamed text only when the check fails, so n->text is read only when
    // there is a notice.
    EXPECT_FALSE(n.has_value()) << n->text;
    return;
  }
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(*n, (Notice{c.message, MsgIcon::Exclamation}));
}

// The leading :: selects gtest's namespace. The plain testing::CaseName below is found in
// kp::utilities::testing.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpDeskChecks,
    ::testing::Values(
        CheckCase{"AllFilled", {"Ann", "ann@example.org", "Hi", "Hello"}, nullptr},
        CheckCase{"AnyAddressPasses", {"Ann", "not an address", "Hi", "Hello"}, nullptr},
        CheckCase{"BlanksAreNotEmpty", {" ", " ", " ", " "}, nullptr},
        CheckCase{"NoName", {"", "ann@example.org", "Hi", "Hello"}, "The name is not correct!"},
        CheckCase{"NothingAtAll", {"", "", "", ""}, "The name is not correct!"},
        CheckCase{"NoAddress", {"Ann", "", "Hi", "Hello"}, "The email address is not correct!"},
        CheckCase{"NoSubjectNorMessage", {"Ann", "a@b", "", ""}, "The subject is not correct!"},
        CheckCase{"NoMessage", {"Ann", "a@b", "Hi", ""}, "The message is not correct!"}),
    testing::CaseName{});

TEST(HelpDeskRequest, PercentEncodesEveryValue) {
  EXPECT_EQ(percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(percentEncode("&m="), "%26m%3D");
  EXPECT_EQ(percentEncode("a b+c%d?e#f/g"), "a%20b%2Bc%25d%3Fe%23f%2Fg");
  // Encoding works byte by byte: the accented letter is two bytes in UTF-8 and becomes two
  // escapes.
  EXPECT_EQ(percentEncode("caff\xC3\xA8\n"), "caff%C3%A8%0A");
  // The explicit length 2 keeps the zero byte, which would otherwise end the literal at once.
  EXPECT_EQ(percentEncode(std::string("\0\xFF", 2)), "%00%FF");
  EXPECT_EQ(helpDeskRequest({"Ann Lee", "ann@example.org", "Hi", "one &m=two"}),
            "/kxd/sendmessage.asp?n=Ann%20Lee&e=ann%40example.org&s=Hi&m=one%20%26m%3Dtwo");
}

// How a server splits a query: at "&", then at the first "=", then "%XX" decoded.
std::vector<std::pair<std::string, std::string>> serverReads(const std::string& request) {
  auto decode = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      // An escape needs two characters after the percent sign. For "%26" the test is 0 + 2 < 3,
      // which holds; a shorter tail is copied as it stands.
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        // Together with the loop's own step this passes all three characters of the escape.
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> fields;
  const std::string query = request.substr(request.find('?') + 1);
  size_t start = 0;
  while (true) {
    const size_t amp = query.find('&', start);
    const std::string part =
        query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const size_t eq = part.find('=');
    // Splitting comes before decoding, so an encoded separator stays inside its value:
    // m=one%20%26m%3Dtwo is one field holding "one &m=two".
    fields.emplace_back(decode(part.substr(0, eq)),
                        eq == std::string::npos ? "" : decode(part.substr(eq + 1)));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return fields;
}

TEST(HelpDeskRequest, EachTextReachesTheServerAsOneValue) {
  // The fixed seed makes the engine give the same sequence on every run, so a failing round can be
  // repeated.
  std::mt19937 rng(1112);
  std::uniform_int_distribution<int> length(1, 40), byte(0, 255), pick(0, 7);
  const std::string tricky[] = {"&m=", "&", "=", "%", "?", "#", "+", " "};
  for (int round = 0; round < 500; ++round) {
    HelpDeskTexts t;
    for (std::string* s : {&t.nome, &t.email, &t.subject, &t.messaggio}) {
      // This counts pieces, not bytes. About one piece in eight is taken from the tricky list, and
      // "&m=" adds three bytes.
      const int n = length(rng);
      for (int i = 0; i < n; ++i)
        *s += pick(rng) == 0 ? tricky[pick(rng)] : std::string(1, static_cast<char>(byte(rng)));
    }
    const std::string request = helpDeskRequest(t);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    ASSERT_EQ(request.rfind("/kxd/sendmessage.asp?", 0), 0u);
    // The cast to unsigned char is needed because isalnum is undefined for negative values other
    // than EOF, which bytes above 127 can be where char is signed.
    for (char c : request.substr(request.find('?') + 1))
      ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                  std::string("-._~%&=").find(c) != std::string::npos)
          << "a byte the query may not hold: " << int(static_cast<unsigned char>(c));
    const std::vector<std::pair<std::string, std::string>> want{
        {"n", t.nome}, {"e", t.email}, {"s", t.subject}, {"m", t.messaggio}};
    // A separator that got through unencoded would add a field or cut a value short, and the four
    // pairs would no longer match.
    EXPECT_EQ(serverReads(request), want);
  }
}

// Case, surrounding blanks and a trailing line break all count, so a reply that only resembles
// "ok" gives the error notice.
TEST(HelpDeskReply, OnlyExactlyOkIsAccepted) {
  EXPECT_TRUE(helpDeskAccepted("ok"));
  for (const char* reply : {"OK", "ok ", " ok", "Ok", "ok\n", "okay", "", "error"})
    EXPECT_FALSE(helpDeskAccepted(reply)) << '"' << reply << '"';
  EXPECT_EQ(helpDeskOutcome("ok"),
            (Notice{"The data were succesfully sent!", MsgIcon::Information}));
  EXPECT_EQ(helpDeskOutcome("OK"),
            (Notice{"An error occurred. Givin'up...", MsgIcon::Exclamation}));
  EXPECT_EQ(helpDeskOutcome("ok "), helpDeskOutcome("OK"));
}

}  // namespace
}  // namespace kp::utilities
