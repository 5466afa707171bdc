#pragma once
// The check for wins the plain way: a working copy of the final columns, every drawn number
// compared with every number of each column, the cells built as the rows are listed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/sistema_corrente.h"

namespace kp::systems::oracle {

struct PlainWins {
  std::vector<std::array<std::string, 3>> rows;  // "Num.", "Column", "Wins"
  std::array<int64_t, 6> totals{};
};

inline PlainWins plainWins(const std::array<int16_t, 6>& d, const SistemaCorrente& s) {
  static const char* const markers[6] = {"", " S.+", " D.+", " T.+", " 4F.+", " 5F.+"};
  PlainWins out;
  const int k = s.DimensioneColonne;
  std::vector<Colonna> finals;
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
    if (s.ArchivioColonne[r].Finale == -1) finals.push_back(s.ArchivioColonne[r]);
  for (size_t f = 0; f < finals.size(); ++f) {
    const Colonna& c = finals[f];
    int h = 0;
    for (int i = 0; i < 6; ++i)
      for (int j = 1; j <= k; ++j)
        if (d[i] == c.Numeri[j]) ++h;
    std::string column;
    for (int j = 1; j <= k; ++j) {
      if (j > 1) column += '.';
      column += std::to_string(c.Numeri[j]);
    }
    std::string wins;
    for (int u = 5; u >= 1; --u) {
      int64_t w = 0;
      if (h >= u) {
        w = 1;
        for (int i = 0; i < u; ++i) w = w * (h - i) / (i + 1);
      }
      out.totals[u] += w;
      if (w >= 1) wins += std::to_string(w) + markers[u];
    }
    if (!wins.empty()) wins.pop_back();
    out.rows.push_back({std::to_string(f + 1), column, wins});
  }
  return out;
}

}  // namespace kp::systems::oracle
