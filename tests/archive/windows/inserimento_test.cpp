/*
 * Exercises the window for entering a drawing, always by way of the archive window that opens it.
 * A test presses Aggiungi to insert, or selects a row and presses Command1 to edit, fills the
 * boxes, saves or cancels, and then looks at messages, focus, stored drawings and grid. The stored
 * drawings are read through the fixture and the grid is read on its own, so a wrong write can be
 * told from a missed refill. Closing may take effect only when pending events run, so tests
 * process them before they expect entry() to be null.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "archive_windows.h"

namespace kp::test {
namespace {

// Adds the boxes and buttons of the entry window to the archive fixture. openArchive has to come
// before the other helpers, because they press buttons on `archive` and read its drawings.
class Inserimento_ : public ArchiveWindows {
 protected:
  void openEntry() {
    in<QPushButton>(archive, "Aggiungi")->click();
    ASSERT_NE(entry(), nullptr);
  }
  // Rows count from 1 with the newest drawing on top. With six samples, row 1 is index 5 and row 3
  // is index 3.
  void openEdit(int row) {
    selectRow(row);
    in<QPushButton>(archive, "Command1")->click();
    ASSERT_NE(entry(), nullptr);
  }
  QLineEdit* box(const char* name) const { return in<QLineEdit>(entry(), name); }
  // The boxes are numbered from 0, ES0 to ES5, while the labels and the error messages count from
  // 1.
  QLineEdit* es(int i) const {
    return in<QLineEdit>(entry(), QString("ES%1").arg(i).toLatin1().constData());
  }
  // Needs at least six numbers. The text is set directly and without key presses, so the focus
  // stays where it was.
  void type(const QString& date, const std::vector<QString>& numbers) {
    box("DataEs")->setText(date);
    for (int i = 0; i < 6; ++i) es(i)->setText(numbers[i]);
  }
  void save() { in<QPushButton>(entry(), "Command1")->click(); }
  // The newest drawing of the archive, as the statistics read it.
  std::pair<QDate, std::vector<int>> newest() const {
    // The last drawing is the newest only because all() comes in date order. The archive must hold
    // at least one.
    const Drawing d = fixture_->drawings().all().back();
    return {d.date, std::vector<int>(d.numbers.begin(), d.numbers.end())};
  }
  std::vector<QDate> datesInArchive() const {
    std::vector<QDate> out;
    for (const Drawing& d : fixture_->drawings().all()) out.push_back(d.date);
    return out;
  }
};

TEST_F(Inserimento_, ShowsItsControls) {
  openArchive(sampleDrawings(3));
  openEntry();
  EXPECT_EQ(entry()->objectName(), "Inserimento");
  EXPECT_EQ(in<QLabel>(entry(), "Label10")->text(), "Date:");
  // The pattern gives Label11 to Label16, which read 1° to 6°.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(in<QLabel>(entry(), QString("Label1%1").arg(i).toLatin1().constData())->text(),
              QString::number(i) + QString::fromUtf8("°"));
  EXPECT_TRUE(box("DataEs")->text().isEmpty());
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(es(i)->text().isEmpty());
    EXPECT_EQ(es(i)->maxLength(), 2);
  }
  EXPECT_EQ(in<QPushButton>(entry(), "Command1")->text(), "Save");
  EXPECT_EQ(in<QPushButton>(entry(), "Command2")->text(), "Cancel");
}

// The date is checked first, then the numbers from ES0 on, then repeated numbers. The first check
// that fails shows its one message and ends the save.
TEST_F(Inserimento_, ChecksInOrderWithTheirMessagesAndFocus) {
  const QString date = shortDate(QDate(2004, 3, 2));
  struct Case {
    QString date;
    std::vector<QString> numbers;
    std::string message;
    const char* focus;  // where the focus goes; null: it stays on ES3
  };
  // Rows with several faults pin down the order. With the date x and six zeros only the date is
  // reported; with 12, 0, 50 the second number is named and not the third. For 30, 7, 30, 7 the
  // message is about 7, the smaller repeated number, although 30 was typed first.
  const Case cases[] = {
      {"", {"1", "2", "3", "4", "5", "6"}, "The date is not correct!", "DataEs"},
      {"2/30/2004", {"1", "2", "3", "4", "5", "6"}, "The date is not correct!", "DataEs"},
      {"x", {"0", "0", "0", "0", "0", "0"}, "The date is not correct!", "DataEs"},
      {date, {"", "2", "3", "4", "5", "6"}, "The drawn number #1 is wrong!", "ES0"},
      {date, {"12", "0", "50", "4", "5", "6"}, "The drawn number #2 is wrong!", "ES1"},
      {date, {"1", "2", "ab", "4", "5", "6"}, "The drawn number #3 is wrong!", "ES2"},
      {date, {"1", "2", "3", "4", "5", "43"}, "The drawn number #6 is wrong!", "ES5"},
      {date, {"5", "12", "5", "30", "41", "2"}, "The number 5 was entered 2 times!", nullptr},
      {date, {"9", "9", "9", "9", "9", "9"}, "The number 9 was entered 6 times!", nullptr},
      {date, {"30", "7", "30", "7", "1", "2"}, "The number 7 was entered 2 times!", nullptr},
  };
  openArchive(sampleDrawings(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " for " + c.date.toStdString());
    openEntry();
    type(c.date, c.numbers);
    // Emptied for each case, so the size of 1 below counts the message of this save alone.
    msgs.shown.clear();
    // No case expects its error to move the focus to ES3, so a focus that stayed can be told from
    // one that was moved.
    es(3)->setFocus();
    save();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, c.message);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(focusName(), c.focus ? c.focus : "ES3");
    EXPECT_NE(entry(), nullptr);  // still open, nothing written
    EXPECT_EQ(countInArchive(), 5);
    // Each case starts with a new entry window, so this one has to be gone before the next
    // openEntry.
    entry()->closeForm();
    QApplication::processEvents();
  }
}

// The numbers are deliberately unsorted: a save that sorted them would put 1 in front, both in the
// archive and in the first number column of the grid.
TEST_F(Inserimento_, StoresTheNumbersInTheOrderTyped) {
  openArchive(sampleDrawings(5));
  openEntry();
  const QDate d(2004, 3, 2);
  type(shortDate(d), {"33", "1", "20", "7", "42", "15"});
  save();
  EXPECT_TRUE(msgs.shown.empty());
  QApplication::processEvents();
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(countInArchive(), 6);
  auto [date, numbers] = newest();
  EXPECT_EQ(date, d);
  EXPECT_EQ(numbers, (std::vector<int>{33, 1, 20, 7, 42, 15}));
  // The archive refills when it becomes active again.
  host_.open("Archivio");
  EXPECT_EQ(archive->ArchivioDaAggiornare, 0);
  // Rows() counts the heading row as well, hence the minus one.
  ASSERT_EQ(grid->Rows() - 1, 6);
  EXPECT_EQ(grid->TextMatrix(1, 0), shortDate(d));
  EXPECT_EQ(grid->TextMatrix(1, 1), "33");
}

TEST_F(Inserimento_, EditLoadsTheSelectedDrawingAndReplacesIt) {
  auto draws = sampleDrawings(6);
  openArchive(draws);
  openEdit(3);  // the fourth drawing: rows are newest first
  const Drawing& old = draws[3];
  EXPECT_EQ(entry()->windowTitle(), "Edit drawing");
  EXPECT_EQ(box("DataEs")->text(), shortDate(old.date));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(es(i)->text(), QString::number(old.numbers[i]));
  // The date typed below differs from the stored one, so this is what still tells which drawing is
  // being replaced.
  EXPECT_EQ(entry()->request().DataOriginale, old.date);

  // Seven days after the last sample, which takes the edited drawing from row 3 to row 1 of the
  // grid.
  const QDate moved = draws.back().date.addDays(7);  // now the newest
  type(shortDate(moved), {"2", "4", "6", "8", "10", "12"});
  save();
  EXPECT_TRUE(msgs.shown.empty());
  QApplication::processEvents();
  EXPECT_EQ(entry(), nullptr);

  auto dates = datesInArchive();
  // Still six dates and none of them the old one: one drawing went and one came.
  EXPECT_EQ(dates.size(), 6u);
  EXPECT_EQ(std::count(dates.begin(), dates.end(), old.date), 0);
  EXPECT_EQ(newest(), std::make_pair(moved, std::vector<int>{2, 4, 6, 8, 10, 12}));

  // Closing the entry window made the archive active again: it has refilled.
  EXPECT_EQ(archive->ArchivioDaAggiornare, 0);
  EXPECT_EQ(grid->TextMatrix(1, 0), shortDate(moved));
  for (const auto& row : shown()) EXPECT_NE(row.first, shortDate(old.date));
}

// The mode is fixed when the window opens. Six samples and one insert make 7; had the second
// button switched the window to editing, a drawing would have been replaced and the count would
// still be 6.
TEST_F(Inserimento_, KeepsTheModeItWasOpenedWithWhenTheArchiveButtonsArePressedAgain) {
  auto draws = sampleDrawings(6);
  openArchive(draws);

  // Opened for insert, then "Edit" on a row: the save only inserts.
  openEntry();
  selectRow(2);
  in<QPushButton>(archive, "Command1")->click();
  EXPECT_EQ(entry()->windowTitle(), "Enter a drawing");
  type(shortDate(QDate(2005, 1, 4)), {"1", "2", "3", "4", "5", "6"});
  save();
  EXPECT_EQ(countInArchive(), 7);

  // Opened to edit the newest drawing, then "Insert": the save replaces that drawing only.
  host_.open("Archivio");
  // Row 1 is the drawing of 4 January 2005 saved just above, which is newer than the samples.
  openEdit(1);
  const QDate edited = QDate(2005, 1, 4);
  in<QPushButton>(archive, "Aggiungi")->click();
  EXPECT_EQ(entry()->windowTitle(), "Edit drawing");
  type(shortDate(QDate(2005, 1, 7)), {"7", "8", "9", "10", "11", "12"});
  save();
  auto dates = datesInArchive();
  EXPECT_EQ(dates.size(), 7u);
  EXPECT_EQ(std::count(dates.begin(), dates.end(), edited), 0);
  // Each sample date is still there once, so neither save touched a drawing it was not meant for.
  for (const Drawing& d : draws) EXPECT_EQ(std::count(dates.begin(), dates.end(), d.date), 1);
}

// Replacing a drawing takes out the old one and puts in the new one, and both must hold or
// neither. If the removal stayed after the refused insert, three dates would be left in place of
// four.
TEST_F(Inserimento_, AnEditWhoseInsertFailsLeavesTheArchiveAsItWas) {
  auto draws = sampleDrawings(4);
  openArchive(draws);
  // Created after the samples are stored, and it refuses only a first number of 13, so the save
  // below is what it meets.
  fixture_->database().exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON Zudoruzaredeve WHEN NEW.s1 = 13 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  openEdit(1);
  type(shortDate(QDate(2005, 1, 4)), {"13", "2", "3", "4", "5", "6"});
  save();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
  EXPECT_NE(entry(), nullptr);  // what was typed is still there
  EXPECT_EQ(es(0)->text(), "13");
  auto dates = datesInArchive();
  ASSERT_EQ(dates.size(), 4u);
  EXPECT_EQ(dates.back(), draws.back().date);
  // The archive must not be marked for a refill when nothing was written.
  EXPECT_NE(archive->ArchivioDaAggiornare, 1);
}

TEST_F(Inserimento_, CancelWritesNothing) {
  openArchive(sampleDrawings(4));
  openEdit(1);
  type(shortDate(QDate(2005, 1, 4)), {"1", "2", "3", "4", "5", "6"});
  in<QPushButton>(entry(), "Command2")->click();
  QApplication::processEvents();
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(countInArchive(), 4);
  // Relies on sampleDrawings giving the same dates on each call with the same count.
  EXPECT_EQ(newest().first, sampleDrawings(4).back().date);
}

TEST_F(Inserimento_, EnterMovesTheFocusAlongAndFocusSelectsTheStartOfEachBox) {
  openArchive(sampleDrawings(2));
  openEntry();
  // Each text is as long as the selected part or longer: the date box selects its first ten
  // characters and leaves out xyz, a number box selects at most two.
  type("03/02/2004xyz", {"12", "34", "5", "6", "7", "8"});
  // Moves the focus away first, because setting it on a box that already has it would cause no
  // focus event and so no selection.
  in<QPushButton>(entry(), "Command2")->setFocus();
  box("DataEs")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(box("DataEs")->selectedText(), "03/02/2004");
  const char* order[] = {"ES0", "ES1", "ES2", "ES3", "ES4", "ES5", "Command1"};
  for (const char* next : order) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    pressEnter(QApplication::focusWidget());
    ASSERT_EQ(focusName(), next);
    // The last stop, Command1, is a button and has no text to select.
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      EXPECT_EQ(e->selectedText(), e->text().left(2));
    }
  }
  EXPECT_TRUE(msgs.shown.empty());  // Save was not pressed
  EXPECT_EQ(countInArchive(), 2);
}

// It takes two Enters from ES5: the first only moves the focus to Save, the second goes to the
// button itself and presses it.
TEST_F(Inserimento_, AFurtherEnterOnTheSaveButtonSaves) {
  openArchive(sampleDrawings(2));
  openEntry();
  type(shortDate(QDate(2005, 1, 4)), {"33", "1", "20", "7", "42", "15"});
  box("ES5")->setFocus(Qt::TabFocusReason);
  pressEnter(box("ES5"));
  ASSERT_EQ(focusName(), "Command1");
  EXPECT_EQ(countInArchive(), 2) << "the Enter that reaches the button does not press it";
  pressEnter(QApplication::focusWidget());
  QApplication::processEvents();
  EXPECT_EQ(countInArchive(), 3);
  EXPECT_EQ(entry(), nullptr);
}

}  // namespace
}  // namespace kp::test

namespace kp::test {
namespace {

// A window opened before the archive, as the statistics windows are.
class OtherWindow : public ChildForm {
 public:
  OtherWindow() : ChildForm("OtherWindow", "Other", 3000, 2000) {}
};

// With a third window opened earlier, the activation has more than one place to go when the entry
// window closes. With the archive alone behind it, a wrong choice could not show.
TEST_F(Inserimento_, AfterASaveTheArchiveIsActiveAgainAndShowsTheNewDrawing) {
  host_.registerForm("OtherWindow", [] { return new OtherWindow; });
  ASSERT_NE(host_.open("OtherWindow"), nullptr);
  openArchive(sampleDrawings(3));
  openEntry();
  type(shortDate(QDate(2005, 1, 4)), {"33", "1", "20", "7", "42", "15"});
  save();
  QApplication::processEvents();
  ASSERT_EQ(entry(), nullptr);
  ASSERT_NE(area_.activeSubWindow(), nullptr);
  EXPECT_EQ(area_.activeSubWindow()->widget()->objectName(), "Archivio")
      << "closing a window gives the activation back to the one that was active before it";
  ASSERT_GE(grid->Rows(), 2);
  // The rows come newest first, and the drawing of 2005 is newer than the samples, so it leads the
  // list if the archive has refilled.
  EXPECT_EQ(shown().front().second, (std::vector<int>{33, 1, 20, 7, 42, 15}));
}

}  // namespace
}  // namespace kp::test
