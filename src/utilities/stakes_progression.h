#pragma once
// The stakes progression calculator: for N bets on every combination of a kind over g numbers,
// the stake of each bet that wins the wanted net amount W on top of everything staked so far.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr std::array<const char*, 6> ProgressionColumnTitles = {
    "Num.", "Stake/comb.", "Total Stake", "Gross win", "Investment", "Net win"};
inline constexpr std::array<const char*, 5> ProgressionKinds = {"Single", "Double", "Treble",
                                                                "4-fold", "5-fold"};
inline constexpr int MaxBets = 50;
inline constexpr int MaxProgressionBalls = 10;

inline constexpr const char* MsgProgressionWin = "Insert the minimum prize you wish to win";
inline constexpr const char* MsgProgressionKind = "Choose a combination bet from the list";
inline constexpr const char* MsgProgressionBalls = "The amount of balls must be from 1 to 10";
inline constexpr const char* MsgProgressionBets = "The number of bets must be from 0 to 50";
inline constexpr const char* MsgProgressionOdds =
    "The odds of one combination are 1: no stake can make a net win";
// "It's impossible to prognosticate  " + g + " balls for the selected kinds of bet".
std::string msgProgressionImpossible(int g);

// The entries of `colpi`: "1" .. "27", then "30" .. "50".
std::vector<std::string> progressionBetChoices();

struct ProgressionInput {
  std::string vincita;  // W, the minimum net win
  std::string colpi;    // N, the number of bets
  std::string numGt;    // g, the numbers played
  int kind = 0;         // selected index of `Sorti` (TipoSorte), -1 when none is selected
  bool puntMin = true;  // "Stake compatible with minimum bet"
};

struct ProgressionRow {
  int num = 0;
  double stakePerCombination = 0;
  double totalStake = 0;
  double grossWin = 0;
  double investment = 0;
  double netWin = 0;
};

struct Progression {
  int16_t combinations = 0;          // a = C(g, k)
  float oddsPerCombination = 0;      // b
  float netOdds = 0;                 // q = b - 1
  std::vector<ProgressionRow> rows;  // one per bet, N of them
};

// "Compute", checks in this order: W empty (or beyond any amount), no kind selected, k > g,
// g above 10, N outside 0..50, q = 0. N and g are their texts' leading numbers taken to the
// nearest integer, halves to even.
Checked<Progression> computeProgression(const ProgressionInput& in, std::span<const float, 5> quote,
                                        std::span<const double, 5> puntateMinime);

}  // namespace kp::utilities
