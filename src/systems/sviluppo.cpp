#include "systems/sviluppo.h"

#include <string>

#include "systems/sistema_corrente.h"

namespace kp::systems {

namespace {

const char* const kStoreFull = "Too many columns or insufficient memory. Givin'up.";

// Walks PosizioniColonna over 1..P in lexicographic order and tests each column.
void enumerate(int k, MessageService& messages, Progress& barra) {
  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = condizioni();
  const int P = s.NumeroPronostici;
  int16_t* pos = c.PosizioniColonna;
  barra.setMax(static_cast<float>(P - k + 1));
  for (int j = 1; j <= k; ++j) pos[j] = static_cast<int16_t>(j);
  while (true) {
    if (pos[k] == pos[1] + k - 1) barra.setValue(pos[1]);  // first column of this first position
    ++s.ColonneTotali;
    if (columnAccepted()) {
      if (k == 6 && s.ColonneCondizionate >= CapacitaArchivio) {
        messages.show(kStoreFull, MsgIcon::Exclamation, MsgButtons::Ok);
        return;
      }
      Colonna& r = s.ArchivioColonne[++s.ColonneCondizionate];
      for (int j = 1; j <= k; ++j) r.Numeri[j] = s.Pronostico[pos[j]];
      r.Finale = Vero;
    }
    int j = k;
    while (j >= 1 && pos[j] == P - k + j) --j;
    if (j < 1) return;
    ++pos[j];
    for (int i = j + 1; i <= k; ++i) pos[i] = static_cast<int16_t>(pos[i - 1] + 1);
  }
}

}  // namespace

void inCoppie(MessageService& m, Progress& b) { enumerate(2, m, b); }
void inTerzine(MessageService& m, Progress& b) { enumerate(3, m, b); }
void inQuartine(MessageService& m, Progress& b) { enumerate(4, m, b); }
void inCinquine(MessageService& m, Progress& b) { enumerate(5, m, b); }
void inSestine(MessageService& m, Progress& b) { enumerate(6, m, b); }

std::string Riduzione(Progress& barra) {
  SistemaCorrente& s = sistemaCorrente();
  const int k = s.DimensioneSviluppo;
  const int t = k - s.TipoSistema;
  const int32_t N = s.ColonneCondizionate;
  Colonna* a = s.ArchivioColonne;
  barra.setMax(static_cast<float>(N));
  s.ColonneFinali = 0;
  for (int32_t c = 1; c <= N; ++c) {
    barra.setValue(static_cast<float>(c));
    if (a[c].Finale == 0) continue;
    ++s.ColonneFinali;
    for (int32_t j = 1; j <= N; ++j) {
      if (j == c || a[j].Finale == 0) continue;
      int shared = 0;
      for (int x = 1; x <= k && shared < t; ++x)
        for (int y = 1; y <= k; ++y)
          if (a[c].Numeri[x] == a[j].Numeri[y]) {
            if (++shared >= t) a[j].Finale = Falso;
            break;
          }
    }
  }
  barra.setValue(0);
  return std::to_string(s.ColonneFinali);
}

EtichetteColonne SviluppaSistema(const RichiestaSviluppo& req, MessageService& messages,
                                 Progress& barra) {
  EtichetteColonne labels;  // step 1: all three empty
  if (req.chiudiColonne) req.chiudiColonne();
  const int k = req.k;
  if (k < 2 || k > 6) return labels;  // the window offers only 2..6

  SistemaCorrente& s = sistemaCorrente();
  Condizioni& c = condizioni();
  s.DimensioneSviluppo = static_cast<int16_t>(k);
  AggiornaFlag(req.On);
  if (c.NumeriFissi.Flag != 0) RecuperaFissi();

  s.NumeroPronostici = 0;
  for (int n = 1; n <= 42; ++n)
    if (c.NumeriScelti[n] == 1) s.Pronostico[++s.NumeroPronostici] = static_cast<int16_t>(n);

  if (s.NumeroPronostici <= k) {
    messages.show("At least " + std::to_string(k + 1) +
                      " prognostics are needed for development in " + req.NomeSviluppo,
                  MsgIcon::Information, MsgButtons::Ok);
    return labels;
  }
  // A missing type (-1) is refused too: a conditioned system always has a type 0..k-1.
  if (req.TipoSviluppo >= k || req.TipoSviluppo < 0) {
    messages.show("The development in " + req.NomeSviluppo +
                      " is not compatible with the entered guarantee",
                  MsgIcon::Exclamation, MsgButtons::Ok);
    return labels;
  }

  s.ColonneTotali = 0;
  s.ColonneCondizionate = 0;
  s.ColonneFinali = 0;
  s.TipoSistema = static_cast<int16_t>(req.TipoSviluppo);
  c.RelazioneCondizioni = static_cast<int16_t>(req.Relazione);

  switch (k) {
    case 2: inCoppie(messages, barra); break;
    case 3: inTerzine(messages, barra); break;
    case 4: inQuartine(messages, barra); break;
    case 5: inCinquine(messages, barra); break;
    default: inSestine(messages, barra); break;
  }

  labels.LabTotali = std::to_string(s.ColonneTotali);
  labels.LabCondizionate = std::to_string(s.ColonneCondizionate);
  if (s.TipoSistema > 0 && s.ColonneCondizionate > 0) labels.LabRidotte = Riduzione(barra);

  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroRecordColonne = s.ColonneCondizionate;
  s.SistemaOrtogonale = 0;
  barra.setValue(0);
  AbilitaComandiSistema();
  return labels;
}

}  // namespace kp::systems
