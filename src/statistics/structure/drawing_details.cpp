/*
 * Turns the newest drawings into rows of text for a grid. detailRows counts back from the end of
 * the archive and has detailCells write each drawing's properties, while detailBackColour and
 * ultimeEstrazioniDaTesto serve the column colours and the typed span. Nothing is kept between
 * calls.
 */
#include "statistics/structure/drawing_details.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "statistics/structure/properties.h"

namespace kp {

namespace {

// Indexed by grid column. Entry 0 only keeps the indexes aligned: detailBackColour returns before
// reading it.
constexpr std::array<uint32_t, ColonneDettaglio> kColours = {
    0,          0x0080C0FF, 0x0080C0FF, 0x0080C0FF, 0x0080C0FF, 0x0080C0FF,
    0x0080C0FF, 0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF, 0x00C0FFC0, 0x00FFC0FF,
    0x00E0E0E0, 0x00C0E0FF, 0x0080C0FF, 0x00FFFFC0, 0x00C0FFFF, 0x00C0C0FF};

}  // namespace

std::array<std::string, ColonneDettaglio> detailCells(const NumeriEstrazione& e) {
  const NumeriInsieme x(e.data(), e.size());
  std::array<std::string, ColonneDettaglio> c;
  for (int i = 0; i < NumeriPerEstrazione; ++i) c[1 + i] = std::to_string(e[i]);
  c[7] = std::to_string(somma(x));
  const ComposizionePariDispari pd = composizionePariDispari(x);
  c[8] = std::to_string(pd.pari) + "-" + std::to_string(pd.dispari);
  c[9] = formulaPasso(x, 6).testo();
  c[10] = formulaPasso(x, 7).testo();
  c[11] = formulaPasso(x, 14).testo();
  c[12] = std::to_string(distanzaMinima(x));
  c[13] = std::to_string(numeroInterruzioni(x));
  c[14] = std::to_string(catenaConsecutivi(x));
  c[15] = std::to_string(risingConsecutivePairs(x));
  c[16] = std::to_string(coppieParallele(x));
  c[17] = std::to_string(coppieSimmetriche(x));
  return c;
}

std::vector<DetailRow> detailRows(std::span<const NumeriEstrazione> estrazioni,
                                  int32_t ultimeEstrazioni) {
  std::vector<DetailRow> rows;
  if (estrazioni.empty() || ultimeEstrazioni < 1) return rows;
  // The cast relies on the check above: a negative span would become a huge size_t and select the
  // whole archive.
  const size_t count = std::min(estrazioni.size(), size_t(ultimeEstrazioni));
  rows.reserve(count);
  for (size_t t = 0; t < count; ++t) {
    DetailRow r;
    // The archive runs from oldest to newest, so with 100 drawings t = 0 gives index 99 and t = 2
    // gives 97.
    r.archiveIndex = estrazioni.size() - 1 - t;
    r.cells = detailCells(estrazioni[r.archiveIndex]);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::optional<uint32_t> detailBackColour(int column) {
  if (column < 1 || column >= ColonneDettaglio) return std::nullopt;
  return kColours[size_t(column)];
}

std::optional<int32_t> ultimeEstrazioniDaTesto(std::string_view text) {
  const double a = leadingNumber(text);
  // The negated test refuses a NaN as well. It comes before the rounding, so 0.6 is refused
  // although it would round to 1.
  if (!(a >= 1)) return std::nullopt;
  const double n = roundHalfEven(a);
  if (n > MassimoUltimeEstrazioni) return std::nullopt;
  return int32_t(n);
}

}  // namespace kp
