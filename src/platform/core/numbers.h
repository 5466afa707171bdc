#pragma once
// How the program reads numbers out of texts, and takes them to integers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kp {

// The leading part of `text` that forms a decimal number ("." as separator, leading blanks
// skipped, an optional sign); a text without one reads as 0. "12abc" -> 12, " 3.5" -> 3.5, "x" -> 0.
// The same "." is read whatever the locale.
double leadingNumber(std::string_view text);

// The number a text is through and through, in the same form ("12", "-0.5", "2e3"); nothing
// when anything else (a blank included) is part of the text.
std::optional<double> plainNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even one: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double v);

// roundHalfEven, then limited to the 16-bit signed range (no overflow, no error).
int16_t toInt16(double v);
// roundHalfEven, then limited to the 32-bit signed range.
int32_t toInt32(double v);

}  // namespace kp
