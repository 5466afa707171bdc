#pragma once
// The skips analysis of `Ricerca`: the newest drawing in which an entered set of up to 15
// numbers would have won a kind of bet (at least k matches, k = 1 for Single .. 5 for 5-fold),
// and how many drawings have passed since.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/lottery.h"

namespace kp::skips {

inline constexpr int kCaselleRicerca = 15;  // the boxes N(0)..N(14)
inline constexpr const char* kVociSorti[] = {"Single", "Double", "Treble", "4-fold", "5-fold"};
inline constexpr const char* kMsgTroppoPochi = "Too few numbers were entered for this kind of bet";
// A chosen item outside the list (the list offers no other): our own refusal.
inline constexpr const char* kMsgSortiErrata = "Choose a kind of bet from the list";
// What the three output labels show when the set never won.
inline constexpr const char* kMaiDataLab = "----";
inline constexpr const char* kMaiEstratti = "Never drawn";
inline constexpr const char* kMaiRitardoLab = "--";

// "The number #3 is wrong!" for the box of position 3 (counted from 1).
std::string messaggioNumeroErrato(int position);

struct SkipsAnalysis {
  // A refusal: the message to show with the exclamation icon; nothing was analysed and the
  // outputs keep what they showed.
  std::string message;
  int focusBox = -1;        // the box N(i) that gets the focus after the message
  bool focusSorti = false;  // or the list `Sorti`

  bool analysed = false;
  std::optional<size_t> drawing;  // the drawing found, as an index into the drawings given
  // The outputs when analysed. `DataLab` is "----" when never drawn and empty when a drawing was
  // found: the window writes that drawing's date in the locale's short form.
  std::string DataLab;
  std::string Estratti;    // the six numbers in stored order joined by ".", or "Never drawn"
  std::string RitardoLab;  // the skip, or "--"
};

// `boxes`: the texts of N(0)..N(14) (fewer are read as empty); `sortiIndex`: the list position of
// the chosen kind (0 Single .. 4 5-fold); `drawings` in ascending date order (the archive's
// natural order), walked from the newest. The boxes are read up to the first empty one; each
// must read (its leading number) as 1..42 and is rounded halves to even. An entered number
// counts once per box that holds it. Reports no progress.
SkipsAnalysis analizzaRitardo(std::span<const std::string> boxes, int sortiIndex,
                              std::span<const NumeriEstrazione> drawings);

}  // namespace kp::skips
