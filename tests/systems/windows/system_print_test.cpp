/*
 * Checks the system printout at two levels: the page layout as plain data, and the PDF that the
 * print command really writes. Layout tests set up a system, call layoutSystemPrint and compare
 * line texts, fonts and positions. PDF tests go through FileOp4_Click with a scripted dialog and
 * read the file back with the external pdftotext tool, which must therefore be installed. Both
 * work on the fixture's current system, so that has to be built before printing; one test leaves
 * it out on purpose to see the refusal.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <numeric>
#include <optional>

#include "systems/windows/system_print.h"
#include "systems/windows/system_print_layout.h"
#include "views_support.h"

namespace kp::test {
namespace {

const std::string kTitle = "Kestrindel Pro - http://www.kestrindel.example/kxd";

// Gives 1 to n in order; n must not be negative, because it is cast to an unsigned size.
std::vector<int> upTo(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 1);
  return v;
}

// Flattens all pages into one list, so comparisons of text do not depend on where the pages break.
std::vector<std::string> texts(const std::vector<PrintPage>& pages) {
  std::vector<std::string> out;
  for (const PrintPage& p : pages)
    for (const PrintLine& l : p.lines) out.push_back(l.text);
  return out;
}

// The prognostic 1..19, 25, 33, 40 (22 numbers) and three final columns, one dropped between.
class SystemPrint : public SystemViews {
 protected:
  void smallSystem() {
    std::vector<int> prognostic = upTo(19);
    prognostic.insert(prognostic.end(), {25, 33, 40});
    // The second of the four columns is dropped, so the third must print as number 2 and the
    // fourth as number 3.
    byHand(SystemKind::ReducedN1, prognostic,
           {{{1, 2, 3, 4, 5, 6}}, {{1, 2, 3, 4, 5, 7}, false}, {{2, 3, 4, 5, 6, 7}},
            {{3, 7, 12, 25, 33, 40}}});
  }
  // Uses the layout's default page area and line heights; the page break test passes its own.
  std::vector<std::string> printed() const {
    return texts(layoutSystemPrint(state->current(), kTitle));
  }
  // No printer on the machine: the PDF file the user picks, or nothing for Cancel.
  struct PickedFile : PrinterDialogs {
    // Reporting no printer steers the command to the PDF question, so no test reaches a real
    // device.
    bool printerAvailable() override { return false; }
    bool choosePrinter(QPrinter&) override { return false; }
    std::optional<QString> choosePdfFile(const QString&) override {
      // Counting the questions lets a test tell a cancelled dialog from one that was never shown.
      ++asked;
      return file;
    }
    std::optional<QString> file;
    int asked = 0;
  };
  // "Print system" to a PDF file at `path`, as the user would pick it.
  PrintOutcome printTo(const std::optional<QString>& path) {
    // The answer must be set before the command runs, because the dialog is asked during the call.
    dialogs.file = path;
    return FileOp4_Click(*state, QString::fromStdString(kTitle), dialogs);
  }
  static QString pdftotext(const QStringList& options, const QString& path) {
    QProcess p;
    // The final "-" sends the text to standard output, so no extra file appears in the folder
    // whose contents the tests check.
    p.start("pdftotext", options + QStringList{path, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The lines of the first page as laid out, blanks run together, none at the ends.
  static QStringList pdfLines(const QString& path) {
    QStringList out;
    // A form feed ends each page in the tool's output, so taking the part before it leaves the
    // page's text alone.
    const QString page = pdftotext({"-layout", "-l", "1"}, path).section('\f', 0, 0);
    for (const QString& line : page.split('\n')) out << line.simplified();
    while (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
    return out;
  }
  struct PdfWord {
    QString text;
    double xMin = 0, xMax = 0;
  };
  static std::vector<PdfWord> pdfWords(const QString& path) {
    // Captures the left edge, the right edge and the text of each word; the vertical positions are
    // matched but not kept.
    static const QRegularExpression word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" )re"
                                         R"re(xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PdfWord> out;
    auto it = word.globalMatch(pdftotext({"-bbox"}, path));
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
  }
  QString file(const char* name) const { return out_.filePath(name); }
  QStringList filesInFolder() const {
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
    // Directories are not listed.
    return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden);
  }

  PickedFile dialogs;
  QTemporaryDir out_;
};

TEST_F(SystemPrint, TheSummaryThenEveryFinalColumnNumberedWithoutGaps) {
  smallSystem();
  const std::vector<PrintPage> pages = layoutSystemPrint(state->current(), kTitle);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> want = {
      kTitle,
      "- System Summary -",
      "",
      "Numbers: 22",
      "Developed in: Set of six",
      "Type: Reduced N-1",
      "Prognostic: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 25 33 ",
      "40 ",
      "",
      "",
      "Columns: ",
      "1)  1 2 3 4 5 6 ",
      "2)  2 3 4 5 6 7 ",
      "3)  3 7 12 25 33 40 ",
  };
  EXPECT_EQ(texts(pages), want);
  const std::vector<PrintLine>& lines = pages[0].lines;
  EXPECT_EQ(lines[0].font, (PrintFont{"Verdana", 14, true, false}));
  EXPECT_EQ(lines[1].font, (PrintFont{"Verdana", 14, false, false}));
  for (size_t i = 2; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].font, (PrintFont{"Verdana", 12, false, false}));
  // The lines must stack without gaps or overlaps: the first starts at 0 and each next one where
  // the previous ends.
  double y = 0;
  for (const PrintLine& l : lines) {
    EXPECT_EQ(l.x, 1.0);
    EXPECT_DOUBLE_EQ(l.y, y);
    y += l.height;
  }
}

TEST_F(SystemPrint, ThePrognosticLineHoldsTwentyOneNumbers) {
  struct Case {
    int P;
    std::vector<std::string> lines;  // the prognostic's lines
  };
  // 21 numbers still fit one line and the 22nd starts a second, printed without the "Prognostic: "
  // label.
  const Case cases[] = {
      {3, {"Prognostic: 1 2 3 "}},
      {21, {"Prognostic: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 "}},
      {22, {"Prognostic: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 ", "22 "}},
      {42, {"Prognostic: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 ",
            "22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    const std::vector<int> p = upTo(c.P);
    byHand(SystemKind::Complete, p, {{{1, 2}}});
    const std::vector<std::string> all = printed();
    // Six lines come first: title, subtitle, blank, count, size and type. With 42 numbers the
    // prognostic takes entries 6 and 7, the blanks 8 and 9, and "Columns: " is entry 10.
    const std::vector<std::string> lines(all.begin() + 6, all.begin() + 6 + c.lines.size());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(all[6 + c.lines.size()], "");
    EXPECT_EQ(all[7 + c.lines.size()], "");
    EXPECT_EQ(all[8 + c.lines.size()], "Columns: ");
  }
}

TEST_F(SystemPrint, KindLinesForEachKindOfSystem) {
  struct Case {
    const char* name;
    std::function<void()> build;
    const char* developed;
    const char* type;
  };
  // Each case carries its build as a function, run inside the loop, because a new system replaces
  // the current one.
  const Case cases[] = {
      {"complete", [&] { conditioned({1, 2, 3, 4}, 2, 0); }, "Developed in: Set of two",
       "Type: Complete"},
      {"reduced N-4", [&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 5, 4); },
       "Developed in: Set of five", "Type: Reduced N-4"},
      {"orthogonal", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7, 8}, 5, 2); },
       "Developed in: Set of five",
       "Type: Orthogonal with guarantee of 4-fold with 4 drawn numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    const std::vector<std::string> all = printed();
    EXPECT_EQ(all[4], c.developed);
    EXPECT_EQ(all[5], c.type);
    // Only the final columns, numbered 1, 2, 3 ...
    const SistemaCorrente& s = state->current();
    std::vector<std::string> columns;
    // The expected list is rebuilt from the store: dropped records are skipped, and the next
    // number is the count so far plus one.
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      if (s.ArchivioColonne[r].Finale)
        columns.push_back(printedColumn(static_cast<int32_t>(columns.size()) + 1,
                                        s.ArchivioColonne[r], s.DimensioneColonne));
    const auto at = std::find(all.begin(), all.end(), "Columns: ");
    // Checked before the next line, which steps past the found heading and would be invalid at the
    // end of the list.
    ASSERT_NE(at, all.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, all.end()), columns);
  }
}

TEST_F(SystemPrint, PagesBreakWhereTheyAreFullAndNoLineIsLost) {
  conditioned({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
              6, 0);  // 38,760 final columns: sequence numbers far past 32,767
  // A page 10 cm high with simple line heights makes the number of lines on each page easy to work
  // out by hand.
  const PrintArea area{19.0, 10.0};
  const PrintLineHeights heights{0.8, 0.7, 0.5};
  const std::vector<PrintPage> pages = layoutSystemPrint(state->current(), kTitle, area, heights);
  size_t lines = 0;
  for (const PrintPage& p : pages) {
    ASSERT_FALSE(p.lines.empty());
    EXPECT_DOUBLE_EQ(p.lines.front().y, 0);
    const PrintLine& last = p.lines.back();
    // The small allowance absorbs rounding, since adding up 0.8, 0.7 and many times 0.5 may not
    // give exactly 10.
    EXPECT_LE(last.y + last.height, area.height + 1e-9);
    lines += p.lines.size();
  }
  // The ten extra lines are the six at the top, one prognostic line for 20 numbers, two blanks and
  // "Columns: ". An equal sum shows that no line was lost or repeated at a page break.
  EXPECT_EQ(lines, 10u + 38760u);
  EXPECT_EQ(pages[0].lines.size(), 2u + 17u);  // 0.8 + 0.7 + 17 x 0.5 fill the 10 cm
  // Later pages carry no heading, so 10 / 0.5 = 20 column lines fill them.
  EXPECT_EQ(pages[1].lines.size(), 20u);
  EXPECT_EQ(pages.back().lines.back().text, "38760)  15 16 17 18 19 20 ");
}

TEST_F(SystemPrint, AnOpenedFilePrintsAsTheSystemBeforeItWasSaved) {
  conditioned({3, 7, 12, 25, 33, 40, 41}, 4, 1);
  const std::vector<std::string> before = printed();
  // Another system is built between saving and reopening, so an equal printout must come from the
  // file.
  saveAndReopen([&] { orthogonal({1, 2, 3, 4, 5, 6}, 3, 0); });
  EXPECT_EQ(printed(), before);
}

TEST_F(SystemPrint, PrintsToAPdfFileThatReadsBack) {
  smallSystem();
  const QString path = file("system.pdf");
  ASSERT_EQ(printTo(path), PrintOutcome::SavedAsPdf);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "The printout was saved as a PDF file:\n" + path.toStdString());
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  // The exact list would show a temporary file left over from writing.
  EXPECT_EQ(filesInFolder(), QStringList{"system.pdf"});  // nothing left beside it

  // pdftotext gives words, not blanks: lines compare with their blanks run together and the
  // trailing one gone, and the two blanks after a column's number show in the words' places.
  const QStringList lines = pdfLines(path);
  const QStringList want = {
      QString::fromStdString(kTitle),
      "- System Summary -",
      "",
      "Numbers: 22",
      "Developed in: Set of six",
      "Type: Reduced N-1",
      "Prognostic: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 25 33",
      "40",
      "",
      "",
      "Columns:",
      "1) 1 2 3 4 5 6",
      "2) 2 3 4 5 6 7",
      "3) 3 7 12 25 33 40",
  };
  EXPECT_EQ(lines, want);

  // Collapsed blanks hide the spacing, so it is measured from the positions of the words.
  const std::vector<PdfWord> words = pdfWords(path);
  std::vector<PdfWord> third;
  // Collects the word "3)" and the six after it. The bracket tells the column's number from a
  // plain 3, and the cap at words.size() keeps the range inside the list.
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i].text == "3)")
      third.assign(words.begin() + i, words.begin() + std::min(i + 7, words.size()));
  ASSERT_EQ(third.size(), 7u);
  QStringList thirdTexts;
  for (const PdfWord& w : third) thirdTexts << w.text;
  EXPECT_EQ(thirdTexts.join(' '), "3) 3 7 12 25 33 40");
  const double afterNumber = third[1].xMin - third[0].xMax;
  const double betweenNumbers = third[2].xMin - third[1].xMax;
  // Two blanks follow the column's number and one separates the numbers, so the gaps should stand
  // at about 2 to 1; the tolerance of 0.3 allows for rounded coordinates.
  EXPECT_NEAR(afterNumber / betweenNumbers, 2.0, 0.3) << afterNumber << " " << betweenNumbers;
}

TEST_F(SystemPrint, AnExistingFileIsReplacedWhole) {
  smallSystem();
  const QString path = file("system.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far larger than the new printout. Writing over its start without cutting it
    // off would leave the size at 500,000.
    old.write(QByteArray(500000, 'x'));
  }
  ASSERT_EQ(printTo(path), PrintOutcome::SavedAsPdf);
  QFile now(path);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_TRUE(now.read(5).startsWith("%PDF"));
  EXPECT_LT(now.size(), 500000);
  EXPECT_TRUE(pdfLines(path).contains("3) 3 7 12 25 33 40"));
}

TEST_F(SystemPrint, CancelEndsQuietlyAndWritesNothing) {
  smallSystem();
  EXPECT_EQ(printTo(std::nullopt), PrintOutcome::Cancelled);
  // The question was put once, so the quiet ending comes from the user's Cancel and not from an
  // earlier refusal.
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(SystemPrint, WithNoSystemItSaysSoBeforeAnyDialog) {
  // A usable path is ready, so the failure is due to the missing system alone, and the count of 0
  // below shows the check comes before the dialog.
  EXPECT_EQ(printTo(file("system.pdf")), PrintOutcome::Failed);
  EXPECT_EQ(dialogs.asked, 0);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "There is no system to print: build or open a system first.");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(SystemPrint, APathThatCannotBeWrittenGetsAMessageAndLeavesNothing) {
  smallSystem();
  // A directory whose name ends in .pdf exists, yet cannot be written as a file.
  ASSERT_TRUE(QDir(out_.path()).mkdir("folder.pdf"));
  {
    QFile plain(file("plain"));
    // An empty ordinary file, used below as if it were a folder. The scope closes it before
    // printing starts.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  struct Case {
    QString path;
    std::string why;
  };
  auto q = [](const QString& s) { return "\"" + s.toStdString() + "\""; };
  // Three different obstacles: a folder that does not exist, a file in the folder's place and a
  // folder in the file's place. The first two name the folder in the message, the last names the
  // target itself.
  const Case cases[] = {
      {file("missing/system.pdf"), "the folder " + q(file("missing")) + " cannot be written"},
      {file("plain/system.pdf"), "the folder " + q(file("plain")) + " cannot be written"},
      {file("folder.pdf"), q(file("folder.pdf")) + " is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Cleared for each case, so the count of one message below belongs to this attempt.
    msgs.shown.clear();
    EXPECT_EQ(printTo(c.path), PrintOutcome::Failed);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "The printout could not be made: " + c.why + ".");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    // Only the file made by the test remains, and the check after it looks inside the directory
    // target for anything left there.
    EXPECT_EQ(filesInFolder(), QStringList{"plain"});
    EXPECT_TRUE(QDir(file("folder.pdf")).isEmpty());
  }
}

}  // namespace
}  // namespace kp::test
