#pragma once
// The potential win calculator: what n played numbers pay on every combination of each kind of
// bet, for each count of drawn numbers among them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr int WinRows = 6;     // Single .. Five-fold, then Total
inline constexpr int WinColumns = 6;  // 1 .. 6 drawn

inline constexpr std::array<const char*, WinRows> WinRowTitles = {
    "Single", "Double", "Treble", "Four-fold", "Five-fold", "Total"};
inline constexpr std::array<const char*, WinColumns> WinColumnTitles = {
    "1 drawn", "2 drawn", "3 drawn", "4 drawn", "5 drawn", "6 drawn"};
// The entries of `CbQtNum`, "1" .. "10".
inline constexpr int MaxBalls = 10;
// Back colour (&H00BBGGRR) of a Total cell that holds an amount; the other cells are white.
inline constexpr uint32_t WinTotalBackColour = 0x80FFFF;

inline constexpr const char* MsgWinBalls =
    "The amount of balls must be a whole number from 1 to 10";
inline constexpr const char* MsgWinStake = "Enter stakes between -2147483648 and 2147483647";

// Texts of `CbQtNum` and `Posta` (0..4).
struct WinTexts {
  std::string balls;
  std::array<std::string, 5> stakes;
};

// cells[r][c] is grid row r+1 and column c+1; an empty optional is an empty cell. Amounts are
// plain numbers: the window shows them with 2 decimals in the locale's format.
struct WinTable {
  std::array<std::array<std::optional<double>, WinColumns>, WinRows> cells{};
  int16_t balls = 0;
};

// C(x, j): x(x-1)...(x-j+1) in 32-bit integers over j! as a 64-bit division, to the nearest
// integer; 0 when x < j. For the calculator's x <= 10, j <= 5.
int32_t combinationCount(int x, int j);

// "Compute". The balls text must be a whole number 1..10 (blanks around it allowed); each stake
// is its leading number taken to the nearest integer, halves to even.
Checked<WinTable> computePotentialWin(const WinTexts& texts, std::span<const float, 5> quote);

}  // namespace kp::utilities
