/*
 * Drives the orthogonal system window the way a user would, with clicks on number labels, combo
 * choices and button presses, and checks what follows. Marks go into the window's own array, and a
 * press on "Command17" turns them into a system stored in the shared `state`. The results are then
 * read from the window's labels and from `state->current()`, while `msgs`, `observer` and `bar`
 * record messages, notifications and progress. Marks, choices and the press must come in that
 * order, and recorded messages have to be cleared between builds that count them.
 */
#include <QGroupBox>

#include "systems_windows.h"

namespace kp::test {
namespace {

class Ortogonali : public SystemsWindows {
 protected:
  void markOn(ortogonali* w, std::initializer_list<int> numbers) {
    // A click toggles a mark, so a number listed twice ends as it began: {5, 9, 5} on a fresh
    // window leaves 9 alone marked.
    for (int n : numbers) clickOn(in<QLabel>(w, QString("Prev%1").arg(n)));
  }
  QString label(ortogonali* w, const char* name) { return in<QLabel>(w, name)->text(); }
};

TEST_F(Ortogonali, StateRightAfterOpening) {
  ortogonali* w = openOrtogonali();
  EXPECT_EQ(w->objectName(), "ortogonali");
  EXPECT_EQ(w->windowTitle(), "Orthogonal system");
  auto* size = in<QComboBox>(w, "FormSviluppo");
  auto* guarantee = in<QComboBox>(w, "TipoSviluppo");
  EXPECT_EQ(size->currentText(), "Set of three");
  EXPECT_EQ(size->count(), 4);
  EXPECT_EQ(size->itemText(3), "Set of six");
  EXPECT_EQ(guarantee->currentText(), "Double with 2 drawn");
  EXPECT_EQ(guarantee->itemText(1), "Treble with 3 drawn");
  EXPECT_EQ(guarantee->itemText(2), "4-fold with 4 drawn");
  EXPECT_FALSE(size->isEditable());
  EXPECT_FALSE(guarantee->isEditable());
  EXPECT_EQ(w->DimensioneSviluppo, 3);
  // Numbers index the array directly, so the loop runs from 1 to 42 and leaves slot 0 out.
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(w->NumeriSceltiOrtogonali[size_t(n)], 0);
    EXPECT_EQ(back(in<QLabel>(w, QString("Prev%1").arg(n))), vbColor(0x0080FFFF)) << n;
  }
  // The first entry spells out std::pair because the element type is deduced from it; the plain
  // brace lists after it cannot supply one.
  for (const auto& [name, caption] : {std::pair{"Command1", "Select All"},
                                      {"Command2", "Deselect All"},
                                      {"Command17", "Compute"},
                                      {"Command18", "Close"}})
    EXPECT_EQ(in<QPushButton>(w, name)->text(), caption);
  EXPECT_TRUE(label(w, "LabIniziali").isEmpty());
  EXPECT_TRUE(label(w, "LabFinali").isEmpty());
  // Frame captions and field labels red.
  const QColor red = vbColor(0x000000C0);
  for (const auto& [name, caption] : {std::pair{"FramePrognostic", "Prognostic"},
                                      {"FrameDevelopment", "Development"},
                                      {"FrameSummary", "Columns summary"}}) {
    EXPECT_EQ(in<QGroupBox>(w, name)->title(), caption);
    EXPECT_EQ(ChildForm::captionColour(in(w, name)), red) << name;
  }
  for (const auto& [name, caption] : {std::pair{"LabelDevelop", "Develop in:"},
                                      {"LabelGuarantee", "Guarantee:"},
                                      {"LabelInitial", "Initial:"},
                                      {"LabelFinal", "Final:"}}) {
    EXPECT_EQ(label(w, name), caption);
    EXPECT_EQ(ChildForm::captionColour(in(w, name)), red) << name;
  }
}

TEST_F(Ortogonali, MarksToggleAndSelectAllOrNone) {
  ortogonali* w = openOrtogonali();
  markOn(w, {5, 9, 5});
  EXPECT_EQ(w->NumeriSceltiOrtogonali[5], 0);
  EXPECT_EQ(w->NumeriSceltiOrtogonali[9], 1);
  EXPECT_EQ(back(in<QLabel>(w, "Prev9")), vbColor(0x008080FF));
  // Select All has to set marks, not toggle them: 9 is already marked here and would otherwise
  // drop back to 0.
  press(w, "Command1");
  for (int n = 1; n <= 42; ++n) EXPECT_EQ(w->NumeriSceltiOrtogonali[size_t(n)], 1) << n;
  press(w, "Command2");
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(w->NumeriSceltiOrtogonali[size_t(n)], 0) << n;
    EXPECT_EQ(back(in<QLabel>(w, QString("Prev%1").arg(n))), vbColor(0x0080FFFF)) << n;
  }
}

// The four triples of 1..4 are all stored, but three are enough for the guarantee: 1-2-3, 1-2-4
// and 1-3-4 contain the pairs 12, 13, 23, 14, 24 and 34. Hence 4 initial and 3 final columns.
TEST_F(Ortogonali, ComputeCoversEveryPairOfFourNumbersWithThreeTriples) {
  ortogonali* w = openOrtogonali();
  markOn(w, {1, 2, 3, 4});
  press(w, "Command17");
  EXPECT_EQ(label(w, "LabIniziali"), "4");
  EXPECT_EQ(label(w, "LabFinali"), "3");
  const systems::SistemaCorrente& s = state->current();
  EXPECT_TRUE(s.isOrthogonal());
  EXPECT_EQ(s.NumeroRecordColonne, 4);
  EXPECT_EQ(s.DimensioneColonne, 3);
  // Slot 0 is a filler, since records count from 1. The last 0 belongs to record 4, which is
  // 2-3-4, the one triple that starts with 2.
  const int finals[] = {0, systems::Vero, systems::Vero, systems::Vero, 0};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.ArchivioColonne[r].Finale, finals[r]) << r;
  EXPECT_EQ(s.ArchivioColonne[4].Numeri[1], 2);
  // One successful build gives one notification of each sort, and the progress bar is back at 0
  // when it ends.
  EXPECT_EQ(observer.enabled, 1);
  EXPECT_EQ(observer.viewsClosed, 1);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Ortogonali, RefusedBuildsShowTheirMessagesAndLeaveTheLabelsEmpty) {
  struct Case {
    int sizeIndex;
    int guarantee;
    int marked;
    std::string message;
  };
  // In the first two cases the guarantee equals the set size, 3 of 3 and 4 of 4, and is refused.
  // The last two have one number too few, since a set of k needs k + 1 marks: 3 marked where 4 are
  // needed, 6 where 7 are.
  const Case cases[] = {
      {0, 1, 8, "The development in \"Set of three\" is not compatible with the entered guarantee"},
      {1, 2, 8, "The development in \"Set of four\" is not compatible with the entered guarantee"},
      {0, 0, 3, "At least 4 prognostics are needed for development in \"Set of three\""},
      {3, 0, 6, "At least 7 prognostics are needed for development in \"Set of six\""},
  };
  ortogonali* w = openOrtogonali();
  // A valid build comes first, so that there is a system to preserve: five numbers in triples give
  // 5*4*3/6 = 10 columns.
  markOn(w, {20, 21, 22, 23, 24});
  press(w, "Command17");
  ASSERT_EQ(label(w, "LabIniziali"), "10");
  for (const Case& c : cases) {
    // Marks of the previous case must go first, because clicking a number that is still marked
    // would unmark it.
    press(w, "Command2");
    for (int n = 1; n <= c.marked; ++n) markOn(w, {n});
    choose(w, "FormSviluppo", c.sizeIndex);
    choose(w, "TipoSviluppo", c.guarantee);
    press(w, "Command17");
    // Fatal on purpose: the next lines read shown[0], which needs an entry.
    ASSERT_EQ(msgs.shown.size(), 1u) << c.message;
    EXPECT_EQ(msgs.shown[0].text, c.message);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
    msgs.shown.clear();
    EXPECT_TRUE(label(w, "LabIniziali").isEmpty());
    EXPECT_TRUE(label(w, "LabFinali").isEmpty());
    EXPECT_EQ(state->current().NumeroRecordColonne, 10);  // the previous system stays
  }
  // Still 1 after four refusals: the count comes from the valid build before the loop.
  EXPECT_EQ(observer.enabled, 1);
}

TEST_F(Ortogonali, TheSetSizeInForceFollowsTheWindowActivatedLast) {
  ortogonali* w = openOrtogonali();
  choose(w, "FormSviluppo", 2);
  EXPECT_EQ(w->DimensioneSviluppo, 5);
  sistemi* c = openSistemi();
  EXPECT_EQ(c->DimensioneSviluppo, 6);
  // The first window is still open, so `w` stays valid and must read its own choice, 5, and not
  // the 6 of the window opened in between.
  host().open(windows::ortogonali);
  EXPECT_EQ(w->DimensioneSviluppo, 5);
  // Opening the window leaves the guarantee of the current system alone.
  state->current().GaranziaOrtogonale = 2;
  press(w, "Command18");
  // Runs deletions queued with deleteLater now, as no event loop does it here. The old pointer
  // must not be used after this, so `w` is assigned again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = openOrtogonali();
  EXPECT_EQ(w->DimensioneSviluppo, 3);
  EXPECT_EQ(state->current().GaranziaOrtogonale, 2);
  for (int n = 1; n <= 42; ++n) EXPECT_EQ(w->NumeriSceltiOrtogonali[size_t(n)], 0);
}

}  // namespace
}  // namespace kp::test
