// "Compute" of the conditioned systems window against the engine called directly.
#include "systems/ortogonale.h"
#include "systems/sviluppo.h"
#include "systems_windows.h"

namespace kp::test {
namespace {

using T = TipoCondizione;

class SistemiCompute : public SystemsWindows {
 protected:
  // The columns of a current system: records 1..N, numbers and final flag.
  static std::vector<std::vector<int>> columns(const systems::SistemaCorrente& s) {
    std::vector<std::vector<int>> out;
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
      std::vector<int> col;
      for (int j = 1; j <= s.DimensioneColonne; ++j) col.push_back(s.ArchivioColonne[r].Numeri[j]);
      col.push_back(s.ArchivioColonne[r].Finale);
      out.push_back(col);
    }
    return out;
  }
  QString label(sistemi* w, const char* name) { return in<QLabel>(w, name)->text(); }
};

// One run of the window: numbers to click, set size, two combo indexes and the steps that enter
// conditions. `conditions` may be null, which means that none are entered.
struct ComputeCase {
  const char* name;
  std::vector<int> prognostic;
  int k;
  int type;      // "Type:" index
  int relation;  // "Relation among conditions:" index
  std::function<void(sistemi*)> conditions;
  // GoogleTest finds this by argument lookup and prints the case name in failures in place of the
  // raw bytes of the struct.
  friend void PrintTo(const ComputeCase& c, std::ostream* os) { *os << c.name; }
};

class ComputeCases : public SistemiCompute, public ::testing::WithParamInterface<ComputeCase> {};

// Enters a case through the widgets, repeats the build by calling the engine on a separate state,
// and expects labels, counts, kind and columns to agree. No expected numbers are written down, so
// a change in the engine itself moves both sides and goes unnoticed here.
TEST_P(ComputeCases, GivesTheColumnsOfTheEngineCalledDirectly) {
  const ComputeCase& c = GetParam();
  sistemi* w = openSistemi();
  for (int n : c.prognostic) clickOn(in<QLabel>(w, QString("Prev%1").arg(n)));
  chooseSize(w, c.k);
  choose(w, "TipoSviluppo", c.type);
  choose(w, "Relazione", c.relation);
  if (c.conditions) c.conditions(w);
  // Entering the case must not have raised messages, or the count compared at the end would
  // include more than those of the build.
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;

  // The engine on its own state, with the tables and choices the window holds now.
  systems::SystemState direct;
  // Copied after the conditions are entered and before "Compute" is pressed, so both builds start
  // from equal tables.
  direct.conditions() = state->conditions();
  systems::ConditionedRequest request;
  request.k = c.k;
  request.NomeSviluppo = w->NomeSviluppo;
  request.TipoSviluppo = c.type;
  request.Relazione = c.relation;
  // The loop casts its counter to the enum, so the kinds must run without gaps from 0 and each
  // must have a check box.
  for (int t = 0; t < systems::KindsOfCondition; ++t)
    request.On[size_t(t)] = w->onBox(static_cast<T>(t))->isChecked() ? systems::OnBox::Checked
                                                                     : systems::OnBox::Unchecked;
  // Separate recorders keep the direct call out of `msgs` and `bar`, which are checked for the
  // window's build alone.
  RecordingMessages directMessages;
  MemoryProgress directBar;
  const systems::ConditionedResult expected =
      systems::SviluppaSistema(request, direct, directMessages, directBar);

  press(w, "Command17");
  EXPECT_EQ(label(w, "LabTotali").toStdString(), expected.LabTotali);
  EXPECT_EQ(label(w, "LabCondizionate").toStdString(), expected.LabCondizionate);
  EXPECT_EQ(label(w, "LabRidotte").toStdString(), expected.LabRidotte);
  const systems::SistemaCorrente& s = state->current();
  EXPECT_EQ(s.ColonneTotali, direct.current().ColonneTotali);
  EXPECT_EQ(s.ColonneCondizionate, direct.current().ColonneCondizionate);
  EXPECT_EQ(s.ColonneFinali, direct.current().ColonneFinali);
  EXPECT_EQ(s.TipoSistema, direct.current().TipoSistema);
  EXPECT_EQ(columns(s), columns(direct.current()));
  // Two empty systems would compare equal too; this makes sure that there was something to
  // compare.
  EXPECT_GT(s.NumeroRecordColonne, 0);
  EXPECT_EQ(observer.enabled, 1);
  EXPECT_EQ(observer.viewsClosed, 1);
  EXPECT_EQ(bar.value(), 0);
  // Together with the value of 0 above, this shows that the bar moved during the build and was
  // reset afterwards.
  EXPECT_GT(bar.peak, 0);
  // Only the number of messages is compared, not their texts.
  EXPECT_EQ(msgs.shown.size(), directMessages.shown.size());
}

// The case names become test names through the lambda at the end, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Systems, ComputeCases,
    ::testing::Values(
        ComputeCase{"CompleteFoursOfTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, 0, 0, nullptr},
        ComputeCase{"ReducedPairs", {1, 2, 3, 4}, 2, 1, 0, nullptr},
        ComputeCase{"SumsAndEvenOddUnderOr",
                    {2, 5, 9, 11, 17, 23, 28, 31, 35, 40, 41},
                    5,
                    2,
                    1,
                    [](sistemi* w) {
                      chooseTab(w, T::Sums);
                      type(w, "Lim1", "90");
                      type(w, "Lim2", "120");
                      press(w, "Command20");
                      // The two parts of the value typed next add up to the set size of this case,
                      // 3 + 2 = 5.
                      chooseTab(w, T::EvenOdd);
                      type(w, "PD", "3-2");
                      press(w, "Command16");
                    }},
        ComputeCase{"FixedWithGroupsAndFormulaUnderXor",
                    {1, 3, 5, 7, 8, 12, 14, 19, 22, 27, 33, 38, 42},
                    6,
                    1,
                    2,
                    [](sistemi* w) {
                      pick(w, "LabFisso", {7});
                      chooseTab(w, T::AndGroups);
                      pick(w, "NAnd", {1, 3, 5, 8});
                      pick(w, "QAnd", {1, 2});
                      press(w, "Command29");
                      chooseTab(w, T::FormulasS14);
                      type(w, "FP140", "3");
                      press(w, "Command9");
                      // The distance row is added and its box then switched off, so the table
                      // holds a row that the request must mark as Unchecked. This tells a filled
                      // table from an active condition.
                      chooseTab(w, T::Distance);
                      type(w, "Dst", "2");
                      press(w, "Command21");
                      in<QCheckBox>(w, "ChDis")->click();  // listed but not taking part
                    }},
        ComputeCase{"EveryOneValueKindUnderNot",
                    {4, 6, 9, 10, 15, 16, 21, 22, 25, 30, 37},
                    4,
                    3,
                    3,
                    [](sistemi* w) {
                      const std::pair<T, const char*> adds[] = {{T::Breaks, "Command19"},
                                                                {T::ConsecutivePairs, "Command8"},
                                                                {T::Simmetries, "Command23"},
                                                                {T::Parallelism, "Command24"},
                                                                {T::ConsecutiveNum, "Command27"}};
                      // No value is typed for these kinds, so each button works with what the
                      // window's fields already hold.
                      for (const auto& [kind, add] : adds) {
                        chooseTab(w, kind);
                        press(w, add);
                      }
                    }}),
    [](const ::testing::TestParamInfo<ComputeCase>& i) { return std::string(i.param.name); });

// Seven numbers in sets of six give 7 columns. Each refused build after that must leave those
// columns as they are.
TEST_F(SistemiCompute, TooFewNumbersOrAnIncompatibleTypeKeepThePreviousSystem) {
  sistemi* w = openSistemi();
  mark(w, {1, 2, 3, 4, 5, 6, 7});
  press(w, "Command17");
  ASSERT_EQ(label(w, "LabTotali"), "7");
  // A copy, so it still holds the first build's columns when the current system is looked at
  // again.
  const auto built = columns(state->current());

  // Marking 7 a second time unmarks it, which leaves six numbers where seven are needed.
  mark(w, {7});
  press(w, "Command17");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "At least 7 prognostics are needed for development in \"Set of six\"");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  msgs.shown.clear();
  for (const char* l : {"LabTotali", "LabCondizionate", "LabRidotte"})
    EXPECT_TRUE(label(w, l).isEmpty()) << l;
  EXPECT_EQ(columns(state->current()), built);
  // The count of prognostics has already followed the marks: it reads 6, although the columns kept
  // were built from 7 numbers.
  EXPECT_EQ(state->current().NumeroPronostici, 6);

  // Pairs with the N-2 reduction would guarantee 2 - 2 = 0 numbers, which is refused although six
  // marks are enough for pairs.
  chooseSize(w, 2);
  choose(w, "TipoSviluppo", 2);
  press(w, "Command17");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "The development in \"Set of two\" is not compatible with the entered guarantee");
  // This refusal carries the Exclamation icon, while too few numbers gives Information.
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(columns(state->current()), built);
  EXPECT_EQ(observer.enabled, 1);
}

// The build's message box runs the event loop; a click on "Compute" meanwhile does nothing.
TEST_F(SistemiCompute, ASecondComputeCannotStartInsideTheFirst) {
  struct Reentrant : RecordingMessages {
    MsgAnswer show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                   const std::string& title) override {
      // The pointer check ignores messages shown before the window is known. `clicked` is set
      // before the click, because a nested build that did start would show its own message and
      // come back here without end.
      if (window && window->computing() && !clicked) {
        clicked = true;
        in<QPushButton>(window, "Command17")->click();
      }
      return RecordingMessages::show(text, icon, buttons, title);
    }
    sistemi* window = nullptr;
    bool clicked = false;
  } reentrant;
  // The recorder is a local object, so the fixture's own must be put back before the test ends, or
  // the fixture would keep a dangling pointer.
  setMessages(&reentrant);
  sistemi* w = openSistemi();
  reentrant.window = w;
  // Three numbers are too few for sets of six, which is what makes the build show its message.
  mark(w, {1, 2, 3});
  press(w, "Command17");
  EXPECT_TRUE(reentrant.clicked);
  // A nested build would have been refused in the same way and left a second message.
  EXPECT_EQ(reentrant.shown.size(), 1u);
  EXPECT_FALSE(w->computing());
  // The guard must also be released after a refusal: with 1 to 7 marked the next press builds, and
  // sets of six give 7 columns.
  mark(w, {4, 5, 6, 7});
  press(w, "Command17");
  EXPECT_EQ(label(w, "LabTotali"), "7");
  setMessages(&msgs);
}

TEST_F(SistemiCompute, TheChoicesLeaveTheBuiltSystemAsItWasBuilt) {
  // A built orthogonal system, then the conditioned window opened and its type changed.
  systems::OrthogonalRequest orthogonal;
  for (int n = 1; n <= 8; ++n) orthogonal.NumeriSceltiOrtogonali[size_t(n)] = 1;
  orthogonal.k = 4;
  orthogonal.TipoSviluppo = 1;
  RecordingMessages quiet;
  MemoryProgress quietBar;
  // The engine is called on the fixture's state without a window, so the system exists before the
  // conditioned window opens.
  ASSERT_EQ(systems::SviluppaOrtogonale(orthogonal, *state, quiet, quietBar).status,
            systems::BuildStatus::Built);
  sistemi* w = openSistemi();
  choose(w, "TipoSviluppo", 3);
  // Called directly to repeat what activation does. Neither the combo choice nor the activation
  // may write into a system that is already built.
  w->Form_Activate();
  EXPECT_TRUE(state->current().isOrthogonal());
  EXPECT_EQ(state->current().GaranziaOrtogonale, 1);

  // A complete build stays complete whatever the combo shows afterwards.
  mark(w, {1, 2, 3, 4, 5, 6, 7, 8});
  choose(w, "TipoSviluppo", 0);
  press(w, "Command17");
  EXPECT_EQ(state->current().TipoSistema, systems::SystemKind::Complete);
  choose(w, "TipoSviluppo", 1);
  w->Form_Activate();
  EXPECT_EQ(state->current().TipoSistema, systems::SystemKind::Complete);
}

TEST_F(SistemiCompute, ClosingAndReopeningStartsAfreshAndKeepsTheSystem) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  pick(w, "LabFisso", {2});
  chooseTab(w, T::Sums);
  press(w, "Command20");
  choose(w, "TipoSviluppo", 0);
  chooseSize(w, 3);
  press(w, "Command17");
  // Kept as a number for the check after reopening, when the window's own entries are gone but the
  // built system has to remain.
  const int32_t records = state->current().NumeroRecordColonne;
  ASSERT_GT(records, 0);

  press(w, "Command18");
  // Carries out the queued deletion, so that the host no longer finds the window and the next call
  // has to create a new one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host().find(windows::sistemi), nullptr);
  w = openSistemi();
  EXPECT_EQ(in<QComboBox>(w, "FormSviluppo")->currentText(), "Set of six");
  EXPECT_EQ(back(in<QLabel>(w, "Prev2")), vbColor(0x0080FFFF));
  EXPECT_EQ(in<FlexGrid>(w, "GrS")->Rows(), 1);
  EXPECT_FALSE(in<QCheckBox>(w, "ChSomme")->isChecked());
  // The shared tables are emptied as well, not just the widgets that showed them, while the record
  // count below must not change.
  EXPECT_EQ(state->conditions().CondSomme.count, 0);
  EXPECT_EQ(state->conditions().NumeriScelti[2], 0);
  EXPECT_EQ(state->current().NumeroRecordColonne, records);
  EXPECT_EQ(observer.enabled, 1);
}

}  // namespace
}  // namespace kp::test
