#pragma once
// The lottery's constants and the one value every computation over the archive reads.
#include <array>
#include <cstdint>

namespace kp {

// Numbers run 1..42; a drawing holds six of them, distinct.
inline constexpr int NumeriTotali = 42;
inline constexpr int NumeriPerEstrazione = 6;
// The marker of an item never found in a walk.
inline constexpr int32_t MaiUscito = -1;
// Records the column store holds: one more than C(34,6), so every six of up to 34 numbers fits.
inline constexpr int32_t CapacitaArchivio = 1344905;

// One drawing's six numbers in drawing order (never sorted).
using NumeriEstrazione = std::array<int16_t, NumeriPerEstrazione>;

}  // namespace kp
