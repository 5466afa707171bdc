/*
 * Prints through printDocument with scripted dialogs and checks the outcome, the messages shown,
 * the files left in a temporary folder and the text read back from the PDF. A test first sets what
 * the dialogs will answer, then hands over a drawing callback that receives the Printer.
 * Measurements are taken inside the callback, while the Printer exists, and compared after it
 * returns. Messages go to a recorder installed for the length of a test, so none waits for a user.
 */
#include "platform/widgets/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include "pdf_text.h"
#include "platform/core/messages.h"

namespace kp {
namespace {

using test::pdfPages;

// Answers the dialogs as the test says: no printer, and the file to save the PDF in.
struct ScriptedDialogs : PrinterDialogs {
  bool printerAvailable() override { return printer; }
  // With a file name set, this acts like a user who picks printing to a file: the printer itself
  // is switched to PDF output. Calls are counted even when the answer is a refusal.
  bool choosePrinter(QPrinter& p) override {
    ++printerDialogs;
    if (!printerFile.isEmpty()) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(printerFile);
    }
    return acceptPrinter;
  }
  std::optional<QString> choosePdfFile(const QString& suggested) override {
    suggestions.push_back(suggested);
    // An empty optional, the starting state, stands for a user who closed the file dialog.
    return file;
  }
  bool printer = false;
  bool acceptPrinter = true;
  QString printerFile;
  std::optional<QString> file;
  int printerDialogs = 0;
  std::vector<QString> suggestions;
};

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The recorder is a member of the fixture, so TearDown has to take it out again before it is
    // destroyed.
    setMessages(&msgs);
  }
  void TearDown() override {
    setMessages(nullptr);
    // Some tests move into the temporary folder. Going back happens before the members are
    // destroyed, so the folder is no longer the current one when QTemporaryDir removes it.
    QDir::setCurrent(savedFolder);
  }
  QString file(const char* name) const { return dir.filePath(name); }
  // Hidden files are listed too, so a temporary file with a leading dot that was left behind would
  // show up.
  QStringList filesInFolder() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  }

  // Read when the fixture is constructed, before a test can change the current folder.
  const QString savedFolder = QDir::currentPath();
  QTemporaryDir dir;
  RecordingMessages msgs;
  ScriptedDialogs dialogs;
};

TEST_F(PrinterTest, PrintsLinesAndPiecesOfLinesWhereCurrentXAndCurrentYSay) {
  dialogs.file = file("out.pdf");
  double widthOfFirst = 0, xAfterFirst = -1, yAfterLine = -1, lineHeight = 0;
  const PrintOutcome outcome = printDocument(dialogs, "Test", [&](Printer& p) {
    p.setFontName("Courier");
    p.setFontSize(10);
    lineHeight = p.TextHeight();
    p.setCurrentX(1);
    widthOfFirst = p.TextWidth("first");
    // The false keeps the line open: the position moves right by the width of the text and the
    // next piece goes on the same line.
    p.Print("first", false);
    xAfterFirst = p.CurrentX();
    p.setCurrentX(5);
    p.Print("second");
    yAfterLine = p.CurrentY();
    // A finished line sends the position back to the left edge, which is why the callback sets it
    // again before "third".
    EXPECT_EQ(p.CurrentX(), 0);
    p.Print();
    p.setCurrentX(1);
    p.Print("third");
  });
  ASSERT_EQ(outcome, PrintOutcome::SavedAsPdf);
  EXPECT_NEAR(xAfterFirst, 1 + widthOfFirst, 1e-9);
  EXPECT_NEAR(yAfterLine, lineHeight, 1e-9);
  // Courier 10: about 0.42 cm a line and 0.21 cm a character.
  EXPECT_NEAR(lineHeight, 0.42, 0.08);
  // A Courier character is 0.6 of the font size wide: 6 points at size 10, or 6 / 72 * 2.54 =
  // 0.212 cm. Five of them make about 1.06 cm.
  EXPECT_NEAR(widthOfFirst, 5 * 0.212, 0.05);

  const auto pages = pdfPages(file("out.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  // The gap between the two pieces is read back as one blank, and the line left empty by Print()
  // is dropped by pdfPages, so only two lines remain.
  EXPECT_EQ(pages[0], (std::vector<std::string>{"first second", "third"}));
}

TEST_F(PrinterTest, ALineThatWouldPassTheBottomGoesOnANewPage) {
  dialogs.file = file("long.pdf");
  int perPage = 0, linesOnFirstPage = 0, total = 0;
  printDocument(dialogs, "Test", [&](Printer& p) {
    p.setFontSize(12);
    perPage = int(p.ScaleHeight() / p.TextHeight());
    total = 2 * perPage + 3;  // two full pages and three lines
    for (int i = 1; i <= total; ++i) {
      p.setCurrentX(1);
      p.Print(QString("line %1").arg(i));
      if (p.Page() == 1) linesOnFirstPage = i;
    }
    EXPECT_EQ(p.Page(), 3);
  });
  EXPECT_GT(perPage, 40);
  // Page() is read after each Print, so this also shows when the page turns: with the first line
  // that doesn't fit, not straight after the last one that does.
  EXPECT_EQ(linesOnFirstPage, perPage);
  const auto pages = pdfPages(file("long.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].front(), "line 1");
  EXPECT_EQ(pages[0].size(), size_t(perPage));
  EXPECT_EQ(pages[1].front(), "line " + std::to_string(perPage + 1));
  EXPECT_EQ(pages[2].size(), 3u);
  EXPECT_EQ(pages[2].back(), "line " + std::to_string(total));
}

TEST_F(PrinterTest, WithoutAPrinterTheUserPicksTheFileAndIsToldWhereItWent) {
  // The suggested file name is built from the current folder and the title of the document, so the
  // folder has to be a known one.
  QDir::setCurrent(dir.path());
  dialogs.file = file("archive.pdf");
  EXPECT_EQ(printDocument(dialogs, "My printout", [](Printer& p) { p.Print("x"); }),
            PrintOutcome::SavedAsPdf);
  EXPECT_EQ(dialogs.printerDialogs, 0);
  ASSERT_EQ(dialogs.suggestions.size(), 1u);
  EXPECT_EQ(dialogs.suggestions[0], QDir(dir.path()).absoluteFilePath("My printout.pdf"));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The printout was saved as a PDF file:\n" +
                                    QDir::toNativeSeparators(file("archive.pdf")).toStdString());
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(filesInFolder(), QStringList{"archive.pdf"}) << "nothing else is left";
}

TEST_F(PrinterTest, WithAPrinterItsDialogChoosesAndAFileItOffersIsWrittenTheSameWay) {
  dialogs.printer = true;
  dialogs.printerFile = file("to file.pdf");
  EXPECT_EQ(printDocument(dialogs, "Test", [](Printer& p) { p.Print("printed"); }),
            PrintOutcome::SavedAsPdf);
  EXPECT_EQ(dialogs.printerDialogs, 1);
  // The printer's dialog has already given a file, so the user isn't asked for one a second time.
  EXPECT_TRUE(dialogs.suggestions.empty());
  EXPECT_EQ(pdfPages(file("to file.pdf")), (std::vector<std::vector<std::string>>{{"printed"}}));
}

TEST_F(PrinterTest, CancelPrintsNothing) {
  bool drawn = false;
  const auto draw = [&](Printer&) { drawn = true; };
  EXPECT_EQ(printDocument(dialogs, "Test", draw), PrintOutcome::Cancelled);  // no file chosen
  dialogs.printer = true;
  // Now a printer is there, but its dialog is refused. Both ways of cancelling must end before the
  // drawing callback runs.
  dialogs.acceptPrinter = false;
  EXPECT_EQ(printDocument(dialogs, "Test", draw), PrintOutcome::Cancelled);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PrinterTest, AFailureIsReportedAndLeavesTheFileAsItWas) {
  // The message is only a part of what is shown, because the full text can hold a path that
  // differs from run to run.
  struct Case {
    const char* name;
    QString target;
    bool throws;
    const char* message;
  };
  // This file is the target of the last case and a bystander in the others; its content is
  // compared once all have run.
  QFile old(file("old.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the earlier printout");
  old.close();
  const Case cases[] = {
      {"folder missing", file("no such folder/out.pdf"), false,
       "The printout could not be made: the folder \""},
      {"a folder in the way", dir.path(), false, "is not a file"},
      {"the printout fails", file("old.pdf"), true,
       "The printout could not be made: no more paper."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps its messages between cases, and the check below expects exactly one for
    // the current case.
    msgs.shown.clear();
    dialogs.file = c.target;
    const PrintOutcome outcome = printDocument(dialogs, "Test", [&](Printer& p) {
      p.Print("half");
      // Thrown after something was already printed, so a half-made printout exists when the
      // failure comes. The exception's text has to reach the user inside the message.
      if (c.throws) throw std::runtime_error("no more paper");
    });
    EXPECT_EQ(outcome, PrintOutcome::Failed);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find(c.message), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(filesInFolder(), QStringList{"old.pdf"});
  }
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the earlier printout");
}

// Links planted at the printout's temporary name and at the chosen file are replaced, never
// written through: the file elsewhere stays as it was.
TEST_F(PrinterTest, LinksPlantedBesideThePrintoutChangeNothingElsewhere) {
  QTemporaryDir elsewhere;
  const QString precious = elsewhere.filePath("precious");
  QFile f(precious);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("the user's own file");
  f.close();
  // The name has to match the one printDocument uses for its temporary file: a dot, the chosen
  // name, then .tmp. Under another name the link would stay in the folder and the listing below
  // would fail.
  ASSERT_TRUE(QFile::link(precious, file(".out.pdf.tmp")));
  ASSERT_TRUE(QFile::link(precious, file("out.pdf")));
  dialogs.file = file("out.pdf");
  EXPECT_EQ(printDocument(dialogs, "Test", [](Printer& p) { p.Print("printed"); }),
            PrintOutcome::SavedAsPdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "the user's own file");
  // The folder the links point into must gain no file either.
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"precious"});
  EXPECT_FALSE(QFileInfo(file("out.pdf")).isSymLink());
  EXPECT_EQ(filesInFolder(), QStringList{"out.pdf"});
  EXPECT_EQ(pdfPages(file("out.pdf")), (std::vector<std::vector<std::string>>{{"printed"}}));
}

}  // namespace
}  // namespace kp
