/*
 * Drives the print window through its own controls and reads the result back as text from the PDF
 * it writes, one list of lines per page. The fixture registers the archive windows with a
 * recording set of dialogs, so a test decides whether a printer exists and where the output goes,
 * and can count the questions. Tests that use the window pointer call openPrint first, because it
 * is null until then; after that come range if wanted, print, and printed. The target file in the
 * dialogs serves both ways of printing, with a printer and without.
 */
#include "archive/windows/frmstampa.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "archive_windows.h"
#include "platform/data/config.h"
#include "platform/widgets/pdf_text.h"
#include "platform/widgets/printer.h"

namespace kp::test {
namespace {

using Lines = std::vector<std::string>;

// Where the printout goes, as the test says: with `printer` the machine has one, and the default
// printer writes the file the test names; without, the user picks `file`. Every question is
// counted.
struct RecordingDialogs : PrinterDialogs {
  bool printerAvailable() override { return printer; }
  // Answers false, so a window that did ask would get no printer; the tests expect the count to
  // stay at 0.
  bool choosePrinter(QPrinter&) override {
    ++printerDialogs;
    return false;
  }
  // Turns the printer into a PDF writer, so that this path too leaves a file that printed() can
  // read. It dereferences `file`, so a test that sets `printer` must keep a name there.
  void useDefaultPrinter(QPrinter& p) override {
    ++defaultPrinter;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(*file);
  }
  // Returns `file` whatever name is suggested. An empty optional stands for a user who gives up
  // the choice.
  std::optional<QString> choosePdfFile(const QString&) override {
    ++asked;
    return file;
  }
  bool printer = false;
  std::optional<QString> file;
  int asked = 0;
  int printerDialogs = 0;
  int defaultPrinter = 0;
};

// In date order, with numbers below ten and, in the last two drawings, numbers out of order. A
// printout that sorted the numbers or did not pad them would not match.
const std::vector<Drawing> kDrawings = {
    {QDate(2002, 3, 1), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 3, 5), {4, 17, 9, 33, 40, 12}},
    {QDate(2002, 3, 8), {42, 10, 7, 21, 30, 11}},
};

class PrintWindow : public ArchiveWindows {
 protected:
  void SetUp() override {
    ArchiveWindows::SetUp();
    ASSERT_TRUE(dir.isValid());
    // Taken before setConfig replaces the configuration, or TearDown would put the test's own
    // values back.
    savedConfig = config();
    Config c;
    // The first heading line carries this address: kHeading expects it followed by /kxd.
    c.webSite = "http://draws.test";
    setConfig(c);
    dialogs.file = dir.filePath("archive.pdf");
  }
  void TearDown() override {
    ArchiveWindows::TearDown();
    setConfig(savedConfig);
  }
  // The window works on `drawings` and on the shared `dialogs`. A failed assertion in here leaves
  // only this helper, not the test that called it.
  void openPrint(const std::vector<Drawing>& drawings) {
    fixture_ = std::make_unique<DrawsFixture>(drawings);
    registerArchiveWindows(registry_, host_, fixture_->drawings(), dialogs);
    // The cast is unchecked, so the name must stay the one that FrmStampa is registered under.
    w = static_cast<FrmStampa*>(host_.open("FrmStampa"));
    ASSERT_NE(w, nullptr);
  }
  // No order between the two dates is enforced here, which lets a case pass a first date later
  // than the last.
  void range(const QDate& from, const QDate& to) {
    in<QRadioButton>(w, "opt1")->setChecked(true);
    in<QDateEdit>(w, "dal")->setDate(from);
    in<QDateEdit>(w, "Al")->setDate(to);
  }
  void print() { in<QPushButton>(w, "Stampa")->click(); }
  // Pending events run first, because a closed window may go away only when the event loop gets to
  // it.
  bool printOpen() const {
    QApplication::processEvents();
    return host_.find("FrmStampa") != nullptr;
  }
  // Needs a name in `file`, so it cannot be used after a test has reset it.
  std::vector<Lines> printed() const { return pdfPages(*dialogs.file); }

  QTemporaryDir dir;
  Config savedConfig;
  RecordingDialogs dialogs;
  FrmStampa* w = nullptr;
};

const Lines kHeading = {"Kestrindel Pro - http://draws.test/kxd", "Veltrian Lottery Drawings"};

// What a printout of one page should hold; without rows it is the heading alone.
Lines withHeading(const Lines& rows) {
  Lines all = kHeading;
  all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

// Both dates start on 26 June 2001 although the first drawing is of 1 March 2002, so the start
// value does not follow the stored drawings.
TEST_F(PrintWindow, OpensOnTheWholeArchiveWithBothDatesAtTheStart) {
  openPrint(kDrawings);
  EXPECT_EQ(w->windowTitle(), "Print archive");
  EXPECT_TRUE(in<QRadioButton>(w, "opt0")->isChecked());
  EXPECT_EQ(in<QRadioButton>(w, "opt0")->text(), "Whole archive");
  EXPECT_EQ(in<QRadioButton>(w, "opt1")->text(), "From");
  EXPECT_EQ(in<QLabel>(w, "Label1")->text(), "to");
  EXPECT_EQ(in<QDateEdit>(w, "dal")->date(), QDate(2001, 6, 26));
  EXPECT_EQ(in<QDateEdit>(w, "Al")->date(), QDate(2001, 6, 26));
  EXPECT_EQ(in<QDateEdit>(w, "dal")->displayFormat(), "M/d/yyyy");
  EXPECT_EQ(in<QPushButton>(w, "Stampa")->text(), "Print");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Cancel");
}

// Two orders are at stake: the rows are sorted by date, but inside a row the numbers keep their
// stored order, so 42 stays ahead of 10 and 07.
TEST_F(PrintWindow, TheArchivePrintsOldestFirstWithItsNumbersAsStoredInTwoDigits) {
  // Stored out of date order: the printout still lists them by date.
  openPrint({kDrawings[2], kDrawings[0], kDrawings[1]});
  print();
  EXPECT_EQ(printed(), (std::vector<Lines>{withHeading({"3/1/2002 01 02 03 04 05 06",
                                                       "3/5/2002 04 17 09 33 40 12",
                                                       "3/8/2002 42 10 07 21 30 11"})}));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The printout was saved as a PDF file:\n" +
                                    QDir::toNativeSeparators(*dialogs.file).toStdString());
  EXPECT_FALSE(printOpen()) << "printing closes the window";
}

TEST_F(PrintWindow, WithAPrinterPrintsOnTheDefaultOneWithoutADialogAndCloses) {
  dialogs.printer = true;
  openPrint(kDrawings);
  print();
  // `file` still has its value from SetUp, since useDefaultPrinter writes there; `asked` at 0
  // shows that the name did not come from a question.
  EXPECT_EQ(dialogs.defaultPrinter, 1);
  EXPECT_EQ(dialogs.printerDialogs, 0) << "no printer dialog";
  EXPECT_EQ(dialogs.asked, 0) << "no file to pick";
  EXPECT_EQ(printed(), (std::vector<Lines>{withHeading({"3/1/2002 01 02 03 04 05 06",
                                                       "3/5/2002 04 17 09 33 40 12",
                                                       "3/8/2002 42 10 07 21 30 11"})}));
  EXPECT_FALSE(printOpen()) << "printing closes the window";
}

TEST_F(PrintWindow, WithoutAPrinterTheUserPicksThePdfFile) {
  openPrint(kDrawings);
  print();
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(dialogs.defaultPrinter, 0);
  EXPECT_EQ(dialogs.printerDialogs, 0);
  EXPECT_EQ(printed().size(), 1u);
  EXPECT_FALSE(printOpen());
}

struct RangeCase {
  const char* name;
  QDate from, to;
  Lines rows;
  // Lets GoogleTest show a case by its name where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class PrintRange : public PrintWindow, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrintRange, PrintsTheDrawingsFromTheFirstDateToTheLastBothIncluded) {
  const RangeCase& c = GetParam();
  openPrint(kDrawings);
  range(c.from, c.to);
  print();
  EXPECT_EQ(printed(), (std::vector<Lines>{withHeading(c.rows)}));
}

// The two empty cases still give one page with the heading. No drawing falls on 2 to 4 March, and
// a range from 8 March back to 1 March is not swapped but selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintRange,
    ::testing::Values(
        RangeCase{"OneDay", QDate(2002, 3, 5), QDate(2002, 3, 5), {"3/5/2002 04 17 09 33 40 12"}},
        RangeCase{"BothEndsIncluded", QDate(2002, 3, 1), QDate(2002, 3, 5),
                  {"3/1/2002 01 02 03 04 05 06", "3/5/2002 04 17 09 33 40 12"}},
        RangeCase{"NoDrawing", QDate(2002, 3, 2), QDate(2002, 3, 4), {}},
        RangeCase{"FromLaterThanTo", QDate(2002, 3, 8), QDate(2002, 3, 1), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintWindow, ALongArchiveGoesOnOverPagesWithTheHeadingOnTheFirstOnly) {
  const std::vector<Drawing> many = sampleDrawings(150);
  openPrint(many);
  print();
  const std::vector<Lines> pages = printed();
  ASSERT_GE(pages.size(), 3u);
  Lines all;
  for (const Lines& page : pages) all.insert(all.end(), page.begin(), page.end());
  // Two heading lines and one line for each drawing. A heading repeated on a later page would make
  // the total larger.
  ASSERT_EQ(all.size(), 2 + many.size());
  EXPECT_EQ(Lines(all.begin(), all.begin() + 2), kHeading);
  // Compares the text before the first space, which is the date, so the samples must come oldest
  // first. The size check above keeps the index in range.
  for (size_t i = 0; i < many.size(); ++i)
    ASSERT_EQ(all[2 + i].substr(0, all[2 + i].find(' ')), shortDate(many[i].date).toStdString())
        << i;
  // The position is 0 when the first character is a digit, as in a date; a repeated heading would
  // begin with K and give npos.
  EXPECT_EQ(pages[1].front().substr(0, 1).find_first_of("0123456789"), 0u)
      << "page 2 starts with a drawing: " << pages[1].front();
}

TEST_F(PrintWindow, ChoosingNoFileLeavesTheWindowOpenAndPrintsNothing) {
  dialogs.file.reset();
  openPrint(kDrawings);
  print();
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(printOpen());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintWindow, AFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  // Nothing creates this subfolder, so the PDF has no place to go.
  dialogs.file = dir.filePath("missing folder/archive.pdf");
  openPrint(kDrawings);
  print();
  ASSERT_EQ(msgs.shown.size(), 1u);
  // rfind from position 0 can match only at the start, so just the beginning of the message is
  // fixed.
  EXPECT_EQ(msgs.shown[0].text.rfind("The printout could not be made: the folder", 0), 0u)
      << msgs.shown[0].text;
  EXPECT_TRUE(printOpen());
}

TEST_F(PrintWindow, CancelClosesWithoutPrinting) {
  openPrint(kDrawings);
  in<QPushButton>(w, "Command1")->click();
  EXPECT_FALSE(printOpen());
  EXPECT_EQ(dialogs.asked, 0);
}

// Without a printer a click on Print asks for a file, so `asked` at 0 proves that the Enter which
// moves the focus to the button does not also press it.
TEST_F(PrintWindow, EnterMovesFromTheFirstDateToTheSecondAndOnToPrint) {
  openPrint(kDrawings);
  in<QDateEdit>(w, "dal")->setFocus();
  pressEnter(QApplication::focusWidget());
  EXPECT_EQ(focusName(), "Al");
  pressEnter(QApplication::focusWidget());
  EXPECT_EQ(focusName(), "Stampa");
  EXPECT_EQ(dialogs.asked, 0) << "Print is not pressed";
}

// Starts from Archivio and not from openPrint, so the fixture and the registration are set up here
// by hand and `w` stays null.
TEST_F(PrintWindow, TheArchivesPrintButtonOpensIt) {
  fixture_ = std::make_unique<DrawsFixture>(kDrawings);
  registerArchiveWindows(registry_, host_, fixture_->drawings(), dialogs);
  auto* archive = static_cast<Archivio*>(host_.open("Archivio"));
  ASSERT_NE(archive, nullptr);
  in<QPushButton>(archive, "Command4")->click();
  QWidget* print = host_.find("FrmStampa");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->windowTitle(), "Print archive");
}

}  // namespace
}  // namespace kp::test
