#pragma once
// `Dettaglio`: the newest N drawings, newest first, each with its own structure properties as
// the eighteen cells of its row. No skips or hits.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lottery.h"

namespace kp {

inline constexpr int ColonneDettaglio = 18;
// The largest span `last` accepts: the span is a 16-bit count. A span longer than the archive
// lists every drawing.
inline constexpr int32_t MassimoUltimeEstrazioni = 32767;

struct DetailRow {
  // The drawing's place in the archive span handed in (0 = oldest), for its date.
  size_t archiveIndex = 0;
  // Columns 0..17; column 0 ("Date") is left empty: the date text is the window's to write.
  std::array<std::string, ColonneDettaglio> cells;
};

// The rows for span N (UltimeEstrazioni): the newest min(N, drawings) drawings, newest first.
// The window reports its progress while it writes them.
std::vector<DetailRow> detailRows(std::span<const NumeriEstrazione> estrazioni,
                                  int32_t ultimeEstrazioni);

// The row of one drawing (its six numbers in stored order).
std::array<std::string, ColonneDettaglio> detailCells(const NumeriEstrazione& x);

// The back colour (0x00BBGGRR) of the data cells of a column; nullopt for column 0, which
// keeps the grid's own.
std::optional<uint32_t> detailBackColour(int column);

// The span typed in `last`: its leading number rounded halves to even; nullopt (the window's
// message, nothing computed) below 1 or when the rounded value passes MassimoUltimeEstrazioni.
std::optional<int32_t> ultimeEstrazioniDaTesto(std::string_view text);

}  // namespace kp
