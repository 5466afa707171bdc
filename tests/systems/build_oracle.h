#pragma once
// The conditioned build and the reduction in their plainest form: positions walked one by one,
// every active filter called on every column, every surviving column compared with every stored
// one. The fast engine is checked against this in the tests and timed against it in the benchmarks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"
#include "systems/sviluppo.h"

namespace kp::systems::oracle {

// Every maximum and value the bar was given, in order ('M' or 'V', value).
class RecordingProgress : public Progress {
 public:
  void setMax(float m) override { max_ = m; events.emplace_back('M', m); }
  void setValue(float v) override { value_ = v; events.emplace_back('V', v); }
  float max() const override { return max_; }
  float value() const override { return value_; }
  std::vector<std::pair<char, float>> events;

 private:
  float max_ = 0, value_ = 0;
};

struct Result {
  EtichetteColonne labels;
  bool built = false;
  int32_t totali = 0, condizionate = 0, finali = 0;
  std::vector<Colonna> columns;  // records 1..N as 0..N-1
};

// Part-for-part reduction over `cols` (Finale -1 on entry), t shared numbers drop a column.
inline int32_t reduce(std::vector<Colonna>& cols, int k, int t, Progress& barra) {
  const int32_t N = static_cast<int32_t>(cols.size());
  barra.setMax(static_cast<float>(N));
  int32_t finali = 0;
  for (int32_t c = 0; c < N; ++c) {
    barra.setValue(static_cast<float>(c + 1));
    if (cols[c].Finale == 0) continue;
    ++finali;
    for (int32_t j = 0; j < N; ++j) {
      if (j == c || cols[j].Finale == 0) continue;
      int shared = 0;
      for (int x = 1; x <= k; ++x) {
        for (int y = 1; y <= k; ++y) {
          if (cols[c].Numeri[x] == cols[j].Numeri[y]) {
            ++shared;
            break;
          }
        }
        if (shared >= t) {
          cols[j].Finale = Falso;
          break;
        }
      }
    }
  }
  barra.setValue(0);
  return finali;
}

// Steps of Compute on the global conditions and prognostic marks; columns go to the result,
// not to the store. Leaves Pronostico, the flags and PosizioniColonna as the real build does.
inline Result build(const RichiestaSviluppo& req, MessageService& messages, Progress& barra) {
  Result out;
  if (req.chiudiColonne) req.chiudiColonne();
  const int k = req.k;
  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = condizioni();
  s.DimensioneSviluppo = static_cast<int16_t>(k);
  AggiornaFlag(req.On);
  if (c.NumeriFissi.Flag != 0) RecuperaFissi();
  s.NumeroPronostici = 0;
  for (int n = 1; n <= 42; ++n)
    if (c.NumeriScelti[n] == 1) s.Pronostico[++s.NumeroPronostici] = static_cast<int16_t>(n);
  const int P = s.NumeroPronostici;
  if (P <= k) {
    messages.show("At least " + std::to_string(k + 1) +
                      " prognostics are needed for development in " + req.NomeSviluppo,
                  MsgIcon::Information, MsgButtons::Ok);
    return out;
  }
  if (req.TipoSviluppo >= k || req.TipoSviluppo < 0) {
    messages.show("The development in " + req.NomeSviluppo +
                      " is not compatible with the entered guarantee",
                  MsgIcon::Exclamation, MsgButtons::Ok);
    return out;
  }
  out.built = true;
  c.RelazioneCondizioni = static_cast<int16_t>(req.Relazione);

  int16_t* pos = c.PosizioniColonna;
  barra.setMax(static_cast<float>(P - k + 1));
  for (int j = 1; j <= k; ++j) pos[j] = static_cast<int16_t>(j);
  for (bool more = true; more;) {
    if (pos[k] == pos[1] + k - 1) barra.setValue(pos[1]);
    ++out.totali;
    if (columnAccepted()) {
      if (k == 6 && out.condizionate >= CapacitaArchivio) {
        messages.show("Too many columns or insufficient memory. Givin'up.", MsgIcon::Exclamation,
                      MsgButtons::Ok);
        break;
      }
      ++out.condizionate;
      Colonna col{};
      for (int j = 1; j <= k; ++j) col.Numeri[j] = s.Pronostico[pos[j]];
      col.Finale = Vero;
      out.columns.push_back(col);
    }
    int j = k;
    while (j >= 1 && pos[j] == P - k + j) --j;
    if (j < 1) {
      more = false;
    } else {
      ++pos[j];
      for (int i = j + 1; i <= k; ++i) pos[i] = static_cast<int16_t>(pos[i - 1] + 1);
    }
  }
  out.labels.LabTotali = std::to_string(out.totali);
  out.labels.LabCondizionate = std::to_string(out.condizionate);
  if (req.TipoSviluppo > 0 && out.condizionate > 0) {
    out.finali = reduce(out.columns, k, k - req.TipoSviluppo, barra);
    out.labels.LabRidotte = std::to_string(out.finali);
  }
  barra.setValue(0);
  return out;
}

}  // namespace kp::systems::oracle
