#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "build_support.h"

namespace kp::systems {
namespace {

using namespace testing;

std::vector<std::array<int, 2>> pairsStored() {
  std::vector<std::array<int, 2>> out;
  const SistemaCorrente& s = sistemaCorrente();
  for (int r = 1; r <= s.NumeroRecordColonne; ++r)
    out.push_back({s.ArchivioColonne[r].Numeri[1], s.ArchivioColonne[r].Numeri[2]});
  return out;
}

TEST(SviluppaSistema, ReducedNMinus1OfPairsKeepsOneTwoAndThreeFour) {
  resetAll();
  markPrognostic({1, 2, 3, 4});
  RecordingMessages msgs;
  MemoryProgress bar;
  bool viewClosed = false;
  RichiestaSviluppo req = request(2, 1, RelAnd);
  req.chiudiColonne = [&] { viewClosed = true; };
  int enabled = 0;
  setAbilitaComandiSistema([&] { ++enabled; });

  const EtichetteColonne labels = SviluppaSistema(req, msgs, bar);

  EXPECT_TRUE(viewClosed);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(labels.LabTotali, "6");
  EXPECT_EQ(labels.LabCondizionate, "6");
  EXPECT_EQ(labels.LabRidotte, "2");
  const SistemaCorrente& s = sistemaCorrente();
  const std::vector<std::array<int, 2>> expected = {{1, 2}, {1, 3}, {1, 4},
                                                    {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(pairsStored(), expected);
  const int16_t finals[] = {Vero, Falso, Falso, Falso, Falso, Vero};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.ArchivioColonne[r].Finale, finals[r - 1]) << r;
  EXPECT_EQ(s.ColonneFinali, 2);
  EXPECT_EQ(s.DimensioneColonne, 2);
  EXPECT_EQ(s.NumeroRecordColonne, 6);
  EXPECT_EQ(s.TipoSistema, 1);
  EXPECT_EQ(s.SistemaOrtogonale, 0);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.peak, 6);  // the reduction's last record
  setAbilitaComandiSistema(nullptr);
}

TEST(SviluppaSistema, CompleteLeavesEveryColumnFinalAndNoReducedLabel) {
  resetAll();
  markPrognostic({1, 2, 3, 4});
  RecordingMessages msgs;
  MemoryProgress bar;
  const EtichetteColonne labels = SviluppaSistema(request(2, 0, RelAnd), msgs, bar);
  EXPECT_EQ(labels.LabTotali, "6");
  EXPECT_EQ(labels.LabCondizionate, "6");
  EXPECT_EQ(labels.LabRidotte, "");
  const SistemaCorrente& s = sistemaCorrente();
  EXPECT_EQ(s.ColonneFinali, 0);
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.ArchivioColonne[r].Finale, Vero);
  // Enumeration progress: maximum P - k + 1, value the first position.
  EXPECT_EQ(bar.max(), 3);
  EXPECT_EQ(bar.peak, 3);
  EXPECT_EQ(bar.value(), 0);
}

TEST(SviluppaSistema, SixMarksAreTooFewForSixesSevenDevelopSeven) {
  resetAll();
  markFirst(6);
  RecordingMessages msgs;
  MemoryProgress bar;
  sistemaCorrente().NumeroRecordColonne = 11;  // an earlier system stays
  EtichetteColonne labels = SviluppaSistema(request(6, 0, RelAnd), msgs, bar);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "At least 7 prognostics are needed for development in \"Set of six\"");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(labels.LabTotali, "");
  EXPECT_EQ(sistemaCorrente().NumeroPronostici, 6);  // replaced before the check
  EXPECT_EQ(sistemaCorrente().NumeroRecordColonne, 11);

  condizioni().NumeriScelti[7] = 1;
  labels = SviluppaSistema(request(6, 0, RelAnd), msgs, bar);
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(labels.LabTotali, "7");
  EXPECT_EQ(labels.LabCondizionate, "7");
  EXPECT_EQ(sistemaCorrente().NumeroRecordColonne, 7);
}

TEST(SviluppaSistema, TypeTheSizeDoesNotAllowIsRefused) {
  struct Case {
    int k, type;
  };
  for (Case c : {Case{2, 2}, Case{2, 4}, Case{3, 3}, Case{4, -1}}) {
    resetAll();
    markFirst(10);
    sistemaCorrente().NumeroRecordColonne = 5;
    sistemaCorrente().TipoSistema = 0;
    RecordingMessages msgs;
    MemoryProgress bar;
    int enabled = 0;
    setAbilitaComandiSistema([&] { ++enabled; });
    const EtichetteColonne labels = SviluppaSistema(request(c.k, c.type, RelAnd), msgs, bar);
    ASSERT_EQ(msgs.shown.size(), 1u) << c.k << " " << c.type;
    EXPECT_EQ(msgs.shown[0].text, std::string("The development in ") + setName(c.k) +
                                      " is not compatible with the entered guarantee");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(labels.LabCondizionate, "");
    EXPECT_EQ(sistemaCorrente().NumeroRecordColonne, 5);
    EXPECT_EQ(sistemaCorrente().TipoSistema, 0);
    EXPECT_EQ(enabled, 0);
  }
  setAbilitaComandiSistema(nullptr);
}

TEST(SviluppaSistema, RelationsWithNoKindActive) {
  struct Case {
    int relation;
    const char* conditioned;
  };
  for (Case c : {Case{RelAnd, "10"}, Case{RelNot, "10"}, Case{RelOr, "0"}, Case{RelXor, "0"},
                 Case{-1, "0"}}) {
    resetAll();
    markFirst(5);
    RecordingMessages msgs;
    MemoryProgress bar;
    int enabled = 0;
    setAbilitaComandiSistema([&] { ++enabled; });
    const EtichetteColonne labels = SviluppaSistema(request(3, 1, c.relation), msgs, bar);
    EXPECT_EQ(labels.LabTotali, "10") << c.relation;
    EXPECT_EQ(labels.LabCondizionate, c.conditioned) << c.relation;
    EXPECT_EQ(sistemaCorrente().NumeroRecordColonne, std::stoi(c.conditioned));
    // 1-2-3 and 1-4-5 survive "Reduced N-1"; no reduction runs on nothing.
    EXPECT_EQ(labels.LabRidotte, std::string(c.conditioned) == "0" ? "" : "2");
    EXPECT_EQ(enabled, 1);
  }
  setAbilitaComandiSistema(nullptr);
}

TEST(SviluppaSistema, FixedOnTopOfNotWithSums) {
  resetAll();
  markFirst(6);
  Condizioni& c = condizioni();
  c.SceltaFissi[1] = 1;
  c.CondSomme.Numero = 1;
  c.CondSomme.Righe[1][0] = 6;  // 1+2+3
  c.CondSomme.Righe[1][1] = 7;
  RecordingMessages msgs;
  MemoryProgress bar;
  const EtichetteColonne labels = SviluppaSistema(
      request(3, 0, RelNot, boxes({TipoCondizione::Fixed, TipoCondizione::Sums})), msgs, bar);
  // Triples with 1: C(5,2) = 10; those summing to 6 or 7: 1-2-3, 1-2-4.
  EXPECT_EQ(labels.LabTotali, "20");
  EXPECT_EQ(labels.LabCondizionate, "8");
  const SistemaCorrente& s = sistemaCorrente();
  for (int r = 1; r <= 8; ++r) {
    const Colonna& col = s.ArchivioColonne[r];
    EXPECT_EQ(col.Numeri[1], 1);
    EXPECT_GT(col.Numeri[1] + col.Numeri[2] + col.Numeri[3], 7);
  }
}

TEST(SviluppaSistema, PairsAfterSixesLeaveTheUpperPositionsAlone) {
  resetAll();
  markFirst(8);
  RecordingMessages msgs;
  MemoryProgress bar;
  SviluppaSistema(request(6, 0, RelAnd), msgs, bar);  // 28 sixes
  std::vector<Colonna> before(sistemaCorrente().ArchivioColonne + 1,
                              sistemaCorrente().ArchivioColonne + 29);
  resetConditions();
  markFirst(5);
  SviluppaSistema(request(2, 0, RelAnd), msgs, bar);  // 10 pairs
  const SistemaCorrente& s = sistemaCorrente();
  EXPECT_EQ(s.NumeroRecordColonne, 10);
  EXPECT_EQ(s.DimensioneColonne, 2);
  for (int r = 1; r <= 28; ++r) {
    const Colonna& now = s.ArchivioColonne[r];
    for (int j = 3; j <= 6; ++j) EXPECT_EQ(now.Numeri[j], before[r - 1].Numeri[j]) << r;
    if (r > 10) {
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(now.Numeri[j], before[r - 1].Numeri[j]) << r;
    }
  }
  EXPECT_EQ(s.ArchivioColonne[10].Numeri[1], 4);
  EXPECT_EQ(s.ArchivioColonne[10].Numeri[2], 5);
}

TEST(SviluppaSistema, SixesOverThirtyFiveStopAtTheStoreLimit) {
  resetAll();
  markFirst(35);
  RecordingMessages msgs;
  MemoryProgress bar;
  const EtichetteColonne labels = SviluppaSistema(request(6, 0, RelAnd), msgs, bar);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Too many columns or insufficient memory. Givin'up.");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(labels.LabCondizionate, "1344905");
  // The column that found the store full was enumerated too.
  EXPECT_EQ(labels.LabTotali, "1344906");
  const SistemaCorrente& s = sistemaCorrente();
  EXPECT_EQ(s.NumeroRecordColonne, CapacitaArchivio);
  // The 1,344,905th six of 1..35 in lexicographic order.
  const Colonna& last = s.ArchivioColonne[CapacitaArchivio];
  const int expected[] = {9, 11, 15, 19, 20, 24};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(last.Numeri[j], expected[j - 1]);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.max(), 30);
}

TEST(SviluppaSistema, ReadsTheFixedPicksAtCompute) {
  resetAll();
  markFirst(7);
  condizioni().SceltaFissi[3] = 1;
  condizioni().SceltaFissi[5] = 1;
  RecordingMessages msgs;
  MemoryProgress bar;
  const EtichetteColonne labels =
      SviluppaSistema(request(4, 0, RelAnd, boxes({TipoCondizione::Fixed})), msgs, bar);
  EXPECT_EQ(condizioni().NumeriFissi.Numero, 2);
  EXPECT_EQ(labels.LabCondizionate, "10");  // C(5,2)
}

}  // namespace
}  // namespace kp::systems
