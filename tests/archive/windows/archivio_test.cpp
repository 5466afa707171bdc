/*
 * Works the archive window, "Archivio", through its controls and checks the grid, the colours, the
 * message boxes and the table behind them. Changes made with raw SQL go unnoticed by the window
 * until it is refilled, while changes made through the fixture's drawings mark it for a refill.
 * That refill happens when the window is next activated, so several tests open and close the entry
 * window to bring the archive window back to the front.
 */
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cstdlib>

#include "archive_windows.h"
#include "platform/widgets/units.h"

namespace kp::test {
namespace {

using Archivio_ = ArchiveWindows;

// Reads the background from the palette, so the label need not be painted first.
QColor labelColour(QWidget* l) { return l->palette().color(QPalette::Window); }

TEST_F(Archivio_, ShowsItsControlsWithTheirTexts) {
  openArchive(sampleDrawings(3));
  EXPECT_EQ(archive->objectName(), "Archivio");
  EXPECT_EQ(archive->windowTitle(), "Drawings");
  const std::pair<const char*, const char*> buttons[] = {
      {"Command5", "Update"}, {"Command7", "Hilite"}, {"Command6", "Reset"},
      {"Aggiungi", "Insert"}, {"Command1", "Edit"},   {"Command2", "Delete"},
      {"Command4", "Print"},  {"Command3", "Close"}};
  for (auto [name, text] : buttons) EXPECT_EQ(in<QPushButton>(archive, name)->text(), text) << name;
  EXPECT_EQ(in<QRadioButton>(archive, "OpRitardo0")->text(), "Last");
  EXPECT_TRUE(in<QRadioButton>(archive, "OpRitardo0")->isChecked());
  EXPECT_EQ(in<QRadioButton>(archive, "OpRitardo1")->text(), "Whole archive");
  EXPECT_EQ(in<QLineEdit>(archive, "Ultime")->text(), "100");
  EXPECT_TRUE(in<QLineEdit>(archive, "Ultime")->alignment() & Qt::AlignRight);
  for (int n = 1; n <= 42; ++n) {
    auto* l = in<QLabel>(archive, QString("Prev%1").arg(n).toLatin1().constData());
    EXPECT_EQ(l->text(), QString::number(n));
    EXPECT_EQ(labelColour(l), vbColor(0xC0C0C0));
  }
  // Three to a row in number order.
  auto* p1 = in<QLabel>(archive, "Prev1");
  auto* p3 = in<QLabel>(archive, "Prev3");
  auto* p4 = in<QLabel>(archive, "Prev4");
  EXPECT_EQ(p1->y(), p3->y());
  EXPECT_LT(p1->x(), p3->x());
  EXPECT_GT(p4->y(), p1->y());
  EXPECT_EQ(p4->x(), p1->x());
  QStringList frames;
  for (auto* f : archive->findChildren<QGroupBox*>()) frames << f->title();
  // Sorted because the order in which the children are found is not under test.
  frames.sort();
  EXPECT_EQ(frames, (QStringList{"Drawings", "Select", "Shown drawings"}));

  ASSERT_EQ(grid->Cols(), 7);
  EXPECT_EQ(grid->TextMatrix(0, 0), "Date");
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(grid->TextMatrix(0, c), QString::number(c));
  EXPECT_EQ(grid->ColWidth(0), 1300);
  EXPECT_EQ(grid->ColWidth(3), 450);
}

TEST_F(Archivio_, FillsNewestFirstOnOpening) {
  auto draws = sampleDrawings(40);
  openArchive(draws);
  auto rows = shown();
  ASSERT_EQ(rows.size(), 40u);
  // The samples run from oldest to newest, so the last of them belongs in row 1.
  EXPECT_EQ(rows.front().first, shortDate(draws.back().date));
  EXPECT_EQ(rows.front().second, std::vector<int>(draws.back().numbers.begin(), draws.back().numbers.end()));
  EXPECT_EQ(rows.back().first, shortDate(draws.front().date));
  EXPECT_EQ(archive->ArchivioDaAggiornare, 0);
}

TEST_F(Archivio_, ShowsAsManyDrawingsAsAsked) {
  struct Case {
    int archive;
    bool whole;
    const char* ultime;
    int rows;
  };
  // Ultime is read leniently: "abc" counts as 0 and "12.5" as 12, and a number above the archive's
  // size shows everything. With the whole archive selected it is ignored, so "0" still gives 150
  // rows.
  const Case cases[] = {
      {40, false, "100", 40},     {150, false, "100", 100},
      {150, false, "0", 0},       {150, true, "0", 150},
      {150, false, "abc", 0},     {150, false, "12.5", 12},
      {150, false, "99999", 150},  // beyond 16 bits: limited, not an error
      {0, true, "100", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ultime) + (c.whole ? " whole" : " last") + " of " +
                 std::to_string(c.archive));
    openArchive(sampleDrawings(c.archive));
    in<QLineEdit>(archive, "Ultime")->setText(c.ultime);
    in<QRadioButton>(archive, c.whole ? "OpRitardo1" : "OpRitardo0")->setChecked(true);
    in<QPushButton>(archive, "Command5")->click();
    EXPECT_EQ(grid->Rows() - 1, c.rows);
    EXPECT_TRUE(msgs.shown.empty());
    // The window goes before its fixture, and both go before the next round opens new ones.
    archive->closeForm();
    fixture_.reset();
  }
}

TEST_F(Archivio_, EnterInUltimeUsesItsNumberWhicheverOptionIsSelected) {
  openArchive(sampleDrawings(30));
  // With the whole archive selected, Command5 would show all 30 drawings; Enter must show 7 all
  // the same.
  in<QRadioButton>(archive, "OpRitardo1")->setChecked(true);
  auto* ultime = in<QLineEdit>(archive, "Ultime");
  ultime->setText("7");
  pressEnter(ultime);
  EXPECT_EQ(grid->Rows() - 1, 7);
}

TEST_F(Archivio_, UltimeSelectsItsFirstFourCharactersOnFocus) {
  openArchive(sampleDrawings(3));
  auto* ultime = in<QLineEdit>(archive, "Ultime");
  ultime->setText("123456");
  // Moves the focus away first, so that the next line really gives the field a focus event.
  in<QPushButton>(archive, "Command5")->setFocus();
  ultime->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(ultime->selectedText(), "1234");
}

TEST_F(Archivio_, NumberLabelsCycleThroughEightColours) {
  openArchive(sampleDrawings(3));
  auto* l = in<QLabel>(archive, "Prev7");
  // The low byte is red, then green, then blue: 0xFFFF is yellow and 0x8080FF a light red. The
  // eighth colour is the grey the label opens with, so the eighth click completes the circle.
  const uint32_t expected[] = {0xFFFF, 0x8080FF, 0x80C0FF, 0xFFFF80,
                               0x80FF80, 0xFFC0FF, 0xC0C0, 0xC0C0C0};
  for (uint32_t colour : expected) {
    clickOn(l);
    EXPECT_EQ(labelColour(l), vbColor(colour));
  }
}

TEST_F(Archivio_, QuickClicksOnANumberLabelEachCount) {
  openArchive(sampleDrawings(3));
  auto* l = in<QLabel>(archive, "Prev9");
  const QPointF at(l->width() / 2.0, l->height() / 2.0);
  // Two clicks in quick succession: press, release, double click, release.
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // On a release the button is no longer held, so the event reports no button down. Qt sends the
    // second press of a quick pair as a double click; a label that counted only plain presses
    // would stop at yellow.
    const bool down = t != QEvent::MouseButtonRelease;
    QMouseEvent e(t, at, l->mapToGlobal(at), Qt::LeftButton,
                  down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l, &e);
  }
  EXPECT_EQ(labelColour(l), vbColor(0x8080FF)) << "state 2 after two clicks";
}

TEST_F(Archivio_, HiliteColoursTheCellsOfChosenNumbersAndResetClearsThem) {
  openArchive({{QDate(2004, 1, 6), {1, 2, 3, 4, 5, 6}}, {QDate(2004, 1, 9), {7, 2, 40, 11, 12, 1}}});
  auto* hilite = in<QPushButton>(archive, "Command7");
  const QColor white = vbColor(0xFFFFFF);

  hilite->click();  // nothing chosen: every number cell white
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(grid->CellBackColor(r, c), white);

  clickOn(in<QLabel>(archive, "Prev2"));  // yellow
  // Two clicks take label 40 to the second colour, 0x8080FF, so the two chosen numbers can be told
  // apart in the grid.
  for (int i = 0; i < 2; ++i) clickOn(in<QLabel>(archive, "Prev40"));
  hilite->click();
  // Row 1 is the newest drawing: 7, 2, 40, 11, 12, 1.
  EXPECT_EQ(grid->CellBackColor(1, 2), vbColor(0xFFFF));
  // Cells are coloured by the number they hold, not by their column: 40 is in column 3 of row 1.
  // The number 2 is in column 2 of both rows, so both are yellow.
  EXPECT_EQ(grid->CellBackColor(1, 3), vbColor(0x8080FF));
  EXPECT_EQ(grid->CellBackColor(1, 1), white);
  EXPECT_EQ(grid->CellBackColor(2, 2), vbColor(0xFFFF));
  EXPECT_EQ(grid->CellBackColor(2, 1), white);

  // Reset gives the labels 0x8000000F, which is not the 0xC0C0C0 they have on opening. It also
  // clears the grid at once, without another press of Hilite.
  in<QPushButton>(archive, "Command6")->click();
  for (int n = 1; n <= 42; ++n)
    EXPECT_EQ(labelColour(in<QLabel>(archive, QString("Prev%1").arg(n).toLatin1().constData())),
              vbColor(0x8000000F));
  EXPECT_EQ(grid->CellBackColor(1, 2), white);
  EXPECT_EQ(grid->CellBackColor(1, 3), white);
  // The states are back at 0: the next click starts again at yellow.
  clickOn(in<QLabel>(archive, "Prev40"));
  EXPECT_EQ(labelColour(in<QLabel>(archive, "Prev40")), vbColor(0xFFFF));
}

TEST_F(Archivio_, AFileWithBadFieldsIsListedAndLosesNothing) {
  // Written by another program: an unreadable date, numbers out of range, a Null and a text field.
  openArchive({{QDate(2004, 1, 6), {1, 2, 3, 4, 5, 6}}, {QDate(2004, 1, 9), {0, 99, 7, 8, 9, 10}}});
  fixture_->database().exec(
      "UPDATE Zudoruzaredeve SET Data = 'someday', s5 = NULL, s6 = 'x' WHERE s1 = 0");
  // Raw SQL does not tell the window of the change, so the grid is refilled by hand.
  in<QPushButton>(archive, "Command5")->click();
  ASSERT_EQ(grid->Rows() - 1, 2);
  // Where a row with an unreadable date is sorted is left open, so it is found by its first
  // number, 0.
  const int bad = grid->TextMatrix(1, 1) == "0" ? 1 : 2;
  EXPECT_EQ(grid->TextMatrix(bad, 0), "");
  EXPECT_EQ(grid->TextMatrix(bad, 2), "99");

  clickOn(in<QLabel>(archive, "Prev7"));
  in<QPushButton>(archive, "Command7")->click();
  EXPECT_EQ(grid->CellBackColor(bad, 3), vbColor(0xFFFF));
  // 99 has no label of its own, so it must stay white while the 7 beside it is coloured.
  EXPECT_EQ(grid->CellBackColor(bad, 2), vbColor(0xFFFFFF));

  selectRow(bad);
  in<QPushButton>(archive, "Command2")->click();
  // Delete works by date, and this row shows an empty one, so both drawings stay.
  EXPECT_EQ(countInArchive(), 2) << "a row without a readable date deletes nothing";
  EXPECT_TRUE(msgs.shown.empty() || msgs.shown.back().icon != MsgIcon::Critical);
}

TEST_F(Archivio_, ARefillDropsTheHighlight) {
  openArchive(sampleDrawings(5));
  // One click on each of the 42 labels makes them all yellow, so the cell checked below is
  // coloured whatever numbers the samples hold.
  for (int n = 1; n <= 42; ++n) archive->Prev_Click(n);
  in<QPushButton>(archive, "Command7")->click();
  EXPECT_EQ(grid->CellBackColor(1, 1), vbColor(0xFFFF));
  in<QPushButton>(archive, "Command5")->click();
  // Only says that the yellow is gone, and leaves open which colour replaces it.
  EXPECT_NE(grid->CellBackColor(1, 1), vbColor(0xFFFF));
}

TEST_F(Archivio_, DeleteAsksAndRemovesEveryDrawingOfTheSelectedDate) {
  const QDate shared(2004, 1, 9);
  openArchive({{QDate(2004, 1, 6), {1, 2, 3, 4, 5, 6}},
               {shared, {7, 8, 9, 10, 11, 12}},
               {shared, {13, 14, 15, 16, 17, 18}},
               {QDate(2004, 1, 13), {19, 20, 21, 22, 23, 24}}});
  // Newest first, row 1 is 13 January, rows 2 and 3 share 9 January and row 4 is 6 January.
  selectRow(2);
  ASSERT_EQ(grid->TextMatrix(2, 0), shortDate(shared));

  // The recorder gives this answer in place of the user, so it must be set before the click that
  // asks.
  msgs.answers = {MsgAnswer::No};
  in<QPushButton>(archive, "Command2")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Are you sure you want to delete the selected drawing?");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(countInArchive(), 4);
  EXPECT_EQ(grid->Rows() - 1, 4);

  msgs.answers = {MsgAnswer::Yes};
  selectRow(2);
  in<QPushButton>(archive, "Command2")->click();
  // Counts from the start of the test: one question for each Delete, and no further message after
  // the Yes.
  EXPECT_EQ(msgs.shown.size(), 2u);
  // Only one row was selected, but both drawings of 9 January go: 4 - 2 = 2.
  EXPECT_EQ(countInArchive(), 2);
  auto rows = shown();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, shortDate(QDate(2004, 1, 13)));
  EXPECT_EQ(rows[1].first, shortDate(QDate(2004, 1, 6)));
}

TEST_F(Archivio_, DeleteAndEditWithoutADrawingRowDoNothing) {
  openArchive(sampleDrawings(4));
  // Asking for the last 0 drawings leaves only the header in the grid while the archive still
  // holds four, so there is no drawing row to act on.
  in<QLineEdit>(archive, "Ultime")->setText("0");
  in<QPushButton>(archive, "Command5")->click();
  ASSERT_EQ(grid->Rows(), 1);
  in<QPushButton>(archive, "Command2")->click();
  in<QPushButton>(archive, "Command1")->click();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(entry(), nullptr);
  EXPECT_EQ(countInArchive(), 4);
}

TEST_F(Archivio_, InsertAndEditOpenTheEntryWindowInTheirMode) {
  openArchive(sampleDrawings(4));
  in<QPushButton>(archive, "Aggiungi")->click();
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->request().ModoInserimento, ModoNuovo);
  EXPECT_EQ(entry()->windowTitle(), "Enter a drawing");
  // Closed first, so that the window found after Edit is a new one and not this one in its insert
  // mode.
  entry()->closeForm();

  selectRow(1);
  in<QPushButton>(archive, "Command1")->click();
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->request().ModoInserimento, ModoModifica);
  EXPECT_EQ(entry()->windowTitle(), "Edit drawing");
}

TEST_F(Archivio_, RefillsOnActivationOnlyWhenAsked) {
  auto draws = sampleDrawings(3);
  openArchive(draws);
  // Goes past the fixture's drawings, so the flag ArchivioDaAggiornare stays 0 and the first
  // reactivation still shows 3 rows.
  fixture_->database().exec("INSERT INTO Zudoruzaredeve VALUES ('2009-01-02', 1, 2, 3, 4, 5, 6)");
  auto reactivate = [&] {
    in<QPushButton>(archive, "Aggiungi")->click();  // another window takes the front
    entry()->closeForm();                           // and the archive is active again
  };
  reactivate();
  EXPECT_EQ(grid->Rows() - 1, 3);
  // Sets by hand the request for a refill; the next activation carries it out and puts the flag
  // back to 0.
  archive->ArchivioDaAggiornare = 1;
  reactivate();
  EXPECT_EQ(grid->Rows() - 1, 4);
  EXPECT_EQ(grid->TextMatrix(1, 0), shortDate(QDate(2009, 1, 2)));
  EXPECT_EQ(archive->ArchivioDaAggiornare, 0);
}

TEST_F(Archivio_, RefillsAfterTheDrawingsChangedWhoeverChangedThem) {
  openArchive(sampleDrawings(3));
  fixture_->drawings().insert({QDate(2009, 1, 2), {1, 2, 3, 4, 5, 6}});
  // An insert through the drawings raises the flag by itself. The grid changes only at the next
  // activation, which the entry window brings about below.
  EXPECT_EQ(archive->ArchivioDaAggiornare, 1);
  in<QPushButton>(archive, "Aggiungi")->click();
  entry()->closeForm();
  EXPECT_EQ(grid->Rows() - 1, 4);
  EXPECT_EQ(grid->TextMatrix(1, 0), shortDate(QDate(2009, 1, 2)));
}

TEST_F(Archivio_, PrintAndCloseLeaveTheArchiveAlone) {
  openArchive(sampleDrawings(4));
  in<QPushButton>(archive, "Command4")->click();  // the print window is not in this host
  EXPECT_EQ(countInArchive(), 4);
  in<QPushButton>(archive, "Command3")->click();
  // Lets a close that is still queued finish before the window is looked up.
  QApplication::processEvents();
  EXPECT_EQ(host_.find("Archivio"), nullptr);
}

// How many pixels of `image` in `r` are near `c`.
int pixelsNear(const QImage& image, const QRect& r, const QColor& c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
              std::abs(p.blue() - c.blue()) < 60)
        ++n;
    }
  return n;
}

TEST_F(Archivio_, FrameAndTextColoursStayWithTheirOwnControls) {
  openArchive(sampleDrawings(150));
  QApplication::processEvents();
  // The low byte is red, so 0xC0 is a dark red and 0xC00000 a dark blue.
  const QColor darkRed = vbColor(0x000000C0), darkBlue = vbColor(0x00C00000);

  QScrollBar* bar = grid->verticalScrollBar();
  // The 150 rows are there to make the bar appear; without it there would be no arrows to examine.
  ASSERT_TRUE(bar->isVisible());
  const QImage arrows = bar->grab().toImage();
  EXPECT_EQ(pixelsNear(arrows, arrows.rect(), darkRed), 0) << "the frame's red stays in its caption";
  const QImage frame = in<QGroupBox>(archive, "FrameDrawings")->grab().toImage();
  // Looks only at the top 16 pixels of the frame, where its caption is. Red must be found here, or
  // its absence from the scroll bar would prove nothing.
  EXPECT_GT(pixelsNear(frame, QRect(0, 0, frame.width(), 16), darkRed), 10);

  auto* label = in<QLabel>(archive, "Prev28");
  const QImage l = label->grab().toImage();
  // Four strips one pixel thick, one along each side of the label.
  const QRect border[] = {QRect(0, 0, l.width(), 1), QRect(0, l.height() - 1, l.width(), 1),
                          QRect(0, 0, 1, l.height()), QRect(l.width() - 1, 0, 1, l.height())};
  for (const QRect& edge : border) EXPECT_EQ(pixelsNear(l, edge, darkBlue), 0) << "no blue border";
  // Stays two pixels inside the edges, so only the number itself can supply the blue.
  EXPECT_GT(pixelsNear(l, l.rect().adjusted(2, 2, -2, -2), darkBlue), 5) << "blue number";
}

TEST_F(Archivio_, AfterASaveTheGridShowsItsTopRows) {
  openArchive(sampleDrawings(150));
  QApplication::processEvents();
  // Scrolls away from the top first; otherwise a top row of 1 at the end would say nothing about
  // the save.
  grid->scrollToBottom();
  QApplication::processEvents();
  ASSERT_GT(grid->TopRow(), 50);

  in<QPushButton>(archive, "Aggiungi")->click();
  ASSERT_NE(entry(), nullptr);
  // Later than the sample dates, so the saved drawing has to appear in row 1.
  in<QLineEdit>(entry(), "DataEs")->setText(shortDate(QDate(2031, 5, 6)));
  for (int i = 0; i < 6; ++i)
    in<QLineEdit>(entry(), QString("ES%1").arg(i).toLatin1().constData())->setText(QString::number(i + 1));
  // Command1 of the entry window saves and closes it. The archive window is then active again and
  // refills without a further click.
  in<QPushButton>(entry(), "Command1")->click();
  QApplication::processEvents();
  EXPECT_EQ(host_.find("Inserimento"), nullptr);
  ASSERT_EQ(grid->TextMatrix(1, 0), shortDate(QDate(2031, 5, 6)));
  EXPECT_EQ(grid->TopRow(), 1);

  // So does Update, and a delete.
  grid->scrollToBottom();
  QApplication::processEvents();
  // The same check for a refill asked for by button, with the grid again scrolled down beforehand.
  in<QPushButton>(archive, "Command5")->click();
  QApplication::processEvents();
  EXPECT_EQ(grid->TopRow(), 1);
}

}  // namespace
}  // namespace kp::test
