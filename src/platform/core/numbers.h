#pragma once
// How the program reads numbers out of texts, and takes them to integers.
#include <cstdint>
#include <string_view>

namespace kp {

// The leading part of `text` that forms a decimal number ("." as separator, leading blanks
// skipped, an optional sign); a text without one reads as 0. "12abc" -> 12, " 3.5" -> 3.5, "x" -> 0.
double leadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even one: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double v);

// roundHalfEven, then limited to the 16-bit signed range (no overflow, no error).
int16_t toInt16(double v);
// roundHalfEven, then limited to the 32-bit signed range.
int32_t toInt32(double v);

}  // namespace kp
