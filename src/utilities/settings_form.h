#pragma once
// The settings window's texts: what it shows on load, and what its "Ok" accepts.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "utilities/notice.h"

namespace kp::utilities {

inline constexpr int KindsOfBet = 5;  // TipoSorte 0..4
// The span held in memory for "the whole archive".
inline constexpr int16_t SpanWholeArchive = 30000;

inline constexpr const char* MsgSettingsValues = "One or more values are not correct";
inline constexpr const char* MsgSettingsSpan =
    "Enter a correct interval to refer the frequency calculation to";

// Texts of `Limite`, `quota` (0..4) and `puntata` (0..4).
struct SettingsTexts {
  std::string limite;
  std::array<std::string, KindsOfBet> quota;
  std::array<std::string, KindsOfBet> puntata;
};

// What "Ok" keeps.
struct SettingsValues {
  int16_t spanToWrite = 0;      // for setting.dat: 0 (whole archive) stays 0
  int16_t LimiteFrequenza = 0;  // for memory: 0 becomes SpanWholeArchive
  std::array<float, KindsOfBet> Quote{};
  std::array<double, KindsOfBet> PuntateMinime{};
};

// Load: the span (SpanWholeArchive shows as "0"), the odds with up to 7 significant digits and
// the stakes with up to 15, always with "." as the separator so that "Ok" reads back what it shows.
SettingsTexts settingsTexts(int16_t limiteFrequenza, std::span<const float, KindsOfBet> quote,
                            std::span<const double, KindsOfBet> puntateMinime);

// "Ok": the odds and stakes first (none may read as 0, nor be too large for its field), then the
// span (0..32767 after rounding halves to even). The first failing check's message, or the values.
Checked<SettingsValues> checkSettings(const SettingsTexts& texts);

}  // namespace kp::utilities
