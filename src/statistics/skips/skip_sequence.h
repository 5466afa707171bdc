#pragma once
// The running skips of the 42 numbers, walked from the oldest drawing: the rows of `Sequenza`
// (each shown drawing's running skips) and of `freqritardi` (at which skip each number came out),
// over the newest N+1 drawings, N = `UltimeEstrazioni`.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"

namespace kp::skips {

inline constexpr const char* kMsgSpanErrato = "Enter a correct number of drawings";
inline constexpr int32_t kUltimeEstrazioniIniziali = 50;
inline constexpr int32_t kUltimeEstrazioniMassime = 3000;
// Skip classes of `freqritardi`: 0..30, and the last one for every skip above 30.
inline constexpr int kClassiRitardo = 32;

// The box `last` read on "Compute": its leading number v must lie in 1..3000 and becomes the
// span rounded halves to even; otherwise `message` is kMsgSpanErrato and there is no span.
struct SpanReading {
  std::optional<int32_t> span;
  std::string message;
};
SpanReading leggiUltimeEstrazioni(std::string_view lastText);

struct SequenceRow {
  int32_t distance = 0;  // from the newest drawing: N for the first row, 0 last
  std::string label;     // column 0
  std::array<std::string, NumeriTotali> cells;  // columns 1..42: "#" or the running skip
  std::array<bool, NumeriTotali> drawn = {};    // "#" cells, on the background &HC0E0FF&
};

// `Calcola2` of `Sequenza`: one row per shown drawing, oldest shown first. `drawings` in the
// archive's natural order, oldest first. With more drawings than `span` the newest span+1 are
// shown, otherwise all. Bar: maximum = the number of drawings, value raised per drawing; back to
// 0 at the end; left alone when there is none (and no row).
std::vector<SequenceRow> Calcola2(std::span<const NumeriEstrazione> drawings, int32_t span,
                                  Progress& bar);

struct FrequencyRow {
  std::string label;  // column 0: "0" .. "30", then "30+"
  std::array<int32_t, NumeriTotali> counts = {};
  std::array<std::string, NumeriTotali> cells;  // columns 1..42
};

// `calcola` of `freqritardi`: always the 32 class rows. A shown drawing counts each number it
// holds under the number's running skip before it (class 31 above 30). The bar as Calcola2.
std::vector<FrequencyRow> calcolaFrequenze(std::span<const NumeriEstrazione> drawings, int32_t span,
                                           Progress& bar);

}  // namespace kp::skips
