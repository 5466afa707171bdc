#include "platform/core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kp {

namespace {

// Whether a number text too large or too small for a double is too large (it is then read as
// infinite, as strtod reads it) rather than too small (read as 0): the power of ten of its first
// significant digit decides.
bool beyondDouble(const char* first, const char* last) {
  long power = 0;
  bool seen = false, point = false;
  const char* p = first;
  for (; p != last && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      point = true;
    } else if (!seen) {
      seen = *p != '0';
      if (point) --power;
    } else if (!point) {
      ++power;
    }
  }
  long exponent = 0;
  if (p != last) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    for (; p != last && exponent < 100000; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return power + exponent > 0;
}

// The length of the decimal number `text` starts with (an optional sign, digits with at most one
// ".", an exponent only when digits follow it); 0 when it starts with none.
size_t numberLength(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  return i;
}

// The value of a text numberLength accepted whole. std::from_chars reads "." whatever the C
// library's numeric locale (which the toolkit sets from the environment); it takes no "+".
double valueOf(std::string_view number) {
  const char* first = number.data();
  const char* last = number.data() + number.size();
  bool negative = false;
  if (*first == '+' || *first == '-') negative = *first++ == '-';
  double v = 0;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range)
    v = beyondDouble(first, last) ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -v : v;
}

}  // namespace

double leadingNumber(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  const size_t n = numberLength(text);
  return n == 0 ? 0 : valueOf(text.substr(0, n));
}

std::optional<double> plainNumber(std::string_view text) {
  const size_t n = numberLength(text);
  if (n == 0 || n != text.size()) return std::nullopt;
  return valueOf(text);
}

double roundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  return std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
}

namespace {
template <typename T>
T clampRound(double v) {
  double r = roundHalfEven(v);
  if (std::isnan(r)) return 0;
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}
}  // namespace

int16_t toInt16(double v) { return clampRound<int16_t>(v); }
int32_t toInt32(double v) { return clampRound<int32_t>(v); }

}  // namespace kp
