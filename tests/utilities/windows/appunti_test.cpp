/*
 * Drives the notes window as a user would, by button clicks and key events, and checks the outcome
 * in the text box, in the database file and in the messages shown. A test first fills the file
 * with makeNotes(), then calls openNotes(), which sets the window and box pointers that press(),
 * key() and cursorTo() work on; stored() reads the file again to show what Save really wrote. The
 * tests cover paging, new notes, lines of about a megabyte that the box holds in pieces, and files
 * that cannot be opened. The long-line tests compare against a plain string edited in step with
 * the box.
 */
#include "utilities/windows/appunti.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "platform/data/database.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

class NotesWindow : public UtilitiesWindows {
 protected:
  // Creates the file and its table before adding rows, so a test that calls this again in a loop
  // removes the old file first. The connection is local and gone before the window opens the file.
  void makeNotes(const std::vector<std::string>& notes) {
    createDatabaseFile(files.notes, "", "CREATE TABLE Appunti (Testo TEXT)");
    auto db = Database::open(files.notes, "", false);
    for (const std::string& n : notes) db->Execute("INSERT INTO Appunti (Testo) VALUES (?)", {n});
  }
  // Reads through a connection of its own, so text that is only in the window does not show up
  // here.
  std::vector<std::string> stored() const {
    auto db = Database::open(files.notes, "", false);
    std::vector<std::string> out;
    for (auto rs = db->OpenRecordset("SELECT * FROM Appunti"); !rs->Eof(); rs->MoveNext())
      out.push_back((*rs)["Testo"].toString());
    return out;
  }
  // Tests must check the result before using `text`, which is looked up only when the window did
  // open.
  utilities::Appunti* openNotes() {
    w = open<utilities::Appunti>("Appunti");
    if (w) text = in<utilities::NoteBox>(w, "Testo");
    return w;
  }
  void press(const char* button) { in<QPushButton>(w, button)->click(); }
  // A key as the user presses it in the text box.
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& typed = {}) {
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine and
    // the effect is in place on return. The typed text goes along with the key code because the
    // box inserts the text, not the code.
    QKeyEvent press(QEvent::KeyPress, k, mods, typed);
    QApplication::sendEvent(text, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, typed);
    QApplication::sendEvent(text, &release);
  }
  // Puts the cursor in paragraph `block` of the box, `at` characters in (-1: at its end), and
  // answers where that is in the note, which has no break between the pieces of one line.
  int cursorTo(int block, int at) {
    QTextBlock b = text->document()->findBlockByNumber(block);
    QTextCursor c(b);
    // A block's length includes its closing separator, hence the - 1 to land behind the last
    // character.
    c.setPosition(b.position() + (at < 0 ? b.length() - 1 : at));
    text->setTextCursor(c);
    int inNote = c.positionInBlock();
    // Adds up the earlier paragraphs without their separators, since breaks between pieces are not
    // part of the note. From lineStartsAt on, the one real line break adds 1. The result indexes
    // the model string directly because these texts are ASCII.
    for (QTextBlock p = b.previous(); p.isValid(); p = p.previous()) inNote += p.length() - 1;
    return inNote + (block >= lineStartsAt ? 1 : 0);
  }
  // The longest paragraph of the box: what one keystroke has the box lay out again.
  int longestParagraph() const {
    int longest = 0;
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
      longest = std::max(longest, b.length() - 1);
    return longest;
  }
  // Includes the breaks between pieces, so it suits short notes; long ones are compared through
  // note().
  QString shown() const { return text->toPlainText(); }

  utilities::Appunti* w = nullptr;
  utilities::NoteBox* text = nullptr;
  int lineStartsAt = 1 << 30;  // the paragraph after the one line break typed
};

TEST_F(NotesWindow, AnEmptyTableOpensEmptyAndSaveAddsTheFirstNote) {
  makeNotes({});
  ASSERT_NE(openNotes(), nullptr);
  EXPECT_EQ(w->windowTitle(), "Notes");
  EXPECT_TRUE(shown().isEmpty());
  // With no row to stand on, the window starts as if New had been pressed, and the first Save
  // inserts.
  EXPECT_TRUE(w->newNote());
  text->setPlainText("buy tickets\non Friday");
  press("Command3");
  EXPECT_FALSE(w->newNote());
  EXPECT_EQ(stored(), (std::vector<std::string>{"buy tickets\non Friday"}));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(NotesWindow, PagingStopsAtBothEndsAndLeavesTheTextThere) {
  makeNotes({"first", "second", "third"});
  ASSERT_NE(openNotes(), nullptr);
  EXPECT_EQ(shown(), "third") << "opens on the last note";
  EXPECT_FALSE(w->newNote());
  struct Step {
    const char* button;
    const char* text;
  };
  // Each end has one position beyond the last note there, so coming back takes one press however
  // often the button was pushed.
  const Step steps[] = {
      {"Command4", "second"}, {"Command4", "first"},
      {"Command4", "first"},  // before the first note: the text stays
      {"Command4", "first"},  // and a further "<<" does nothing
      {"Command5", "first"},  // ">>" comes back to the first note
      {"Command5", "second"}, {"Command5", "third"},
      {"Command5", "third"},  // after the last note
      {"Command4", "third"},  // "<<" comes back to the last note
      {"Command4", "second"},
  };
  for (const Step& s : steps) {
    press(s.button);
    EXPECT_EQ(shown(), s.text) << s.button;
  }
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(NotesWindow, ANewNoteSavedTwiceIsOneNoteAndTheOneShownBeforeStaysAsItWas) {
  makeNotes({"old"});
  ASSERT_NE(openNotes(), nullptr);
  press("Command2");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(w->newNote());
  text->setPlainText("draft");
  press("Command3");
  text->setPlainText("final");
  // The first Save inserted "draft" and moved the window onto it, so this one updates that same
  // row.
  press("Command3");
  EXPECT_EQ(stored(), (std::vector<std::string>{"old", "final"}));
}

TEST_F(NotesWindow, SaveChangesTheNoteShown) {
  makeNotes({"one", "two"});
  ASSERT_NE(openNotes(), nullptr);
  press("Command4");
  text->setPlainText("one, changed");
  press("Command3");
  EXPECT_EQ(stored(), (std::vector<std::string>{"one, changed", "two"}));
}

TEST_F(NotesWindow, PagingAfterNewStillSavesANewNote) {
  makeNotes({"one", "two"});
  ASSERT_NE(openNotes(), nullptr);
  press("Command2");
  // Paging changes the text shown but not the pending insert, so the Save below adds a second
  // "one" instead of updating the first row.
  press("Command4");
  EXPECT_EQ(shown(), "one");
  EXPECT_TRUE(w->newNote());
  press("Command3");
  EXPECT_EQ(stored(), (std::vector<std::string>{"one", "two", "one"}));
}

TEST_F(NotesWindow, SavePastEitherEndKeepsTheTextAsANewNote) {
  for (const char* button : {"Command4", "Command5"}) {
    SCOPED_TRACE(button);
    makeNotes({"only"});
    ASSERT_NE(openNotes(), nullptr);
    press(button);  // past the only note
    ASSERT_EQ(shown(), "only");
    text->setPlainText("typed past the end");
    // Beyond either end there is no current row, so Save inserts and "only" keeps its text.
    press("Command3");
    EXPECT_EQ(stored(), (std::vector<std::string>{"only", "typed past the end"}));
    press("Command1");
    ASSERT_FALSE(isOpen("Appunti"));
    std::filesystem::remove(files.notes);
  }
}

TEST_F(NotesWindow, ClosingWithoutSaveLosesTheTypedText) {
  makeNotes({"kept"});
  ASSERT_NE(openNotes(), nullptr);
  text->setPlainText("never saved");
  press("Command1");
  EXPECT_FALSE(isOpen("Appunti"));
  EXPECT_EQ(stored(), (std::vector<std::string>{"kept"}));
  ASSERT_NE(openNotes(), nullptr);
  EXPECT_EQ(shown(), "kept");
}

// 1 MB on one line: words, one run without blanks, characters outside the basic plane; and
// lines of every length around the box's pieces, with each kind of line end.
// Long texts compared without printing them whole: where they first differ.
::testing::AssertionResult same(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  // Starts the excerpt 20 bytes before the difference; the test on i keeps the unsigned
  // subtraction from wrapping near the start. When one text is a prefix of the other, i is the
  // shorter length.
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at " << i
         << ": \"" << actual.substr(i > 20 ? i - 20 : 0, 60) << "\" instead of \""
         << expected.substr(i > 20 ? i - 20 : 0, 60) << "\"";
}

// Appends whole units only, so the result may fall short of `bytes` and a multi-byte character is
// never cut: 23-byte units give 1048570 bytes out of 1048576. An empty unit would loop forever.
std::string longLine(size_t bytes, const std::string& unit) {
  std::string s;
  while (s.size() + unit.size() <= bytes) s += unit;
  return s;
}

TEST_F(NotesWindow, ALongLineOpensPagesAndSavesWhole) {
  const std::string piece(utilities::NoteBox::kPieceLength, 'p');
  struct Case {
    const char* name;
    std::string note;
    std::string saved;  // what Save stores: line ends as the box reads them
  };
  // Lines of exactly one piece, one piece and a character, and two pieces with a blank between
  // them, ended by CRLF, LF or CR, then a long line and an empty one.
  const std::string mixed = "short\r\n" + piece + "\r\n" + piece + "q\n" + piece + " " + piece +
                            "\r" + longLine(100000, "abc ") + "\n\nend";
  std::string mixedSaved = mixed;
  // CRLF pairs must shrink to LF before lone CRs are replaced, or each pair would turn into two
  // line breaks.
  for (size_t i; (i = mixedSaved.find("\r\n")) != std::string::npos;) mixedSaved.erase(i, 1);
  std::replace(mixedSaved.begin(), mixedSaved.end(), '\r', '\n');
  const Case cases[] = {
      {"words", longLine(1 << 20, "lorem ipsum dolor 1234 "), ""},
      {"no blanks", longLine(1 << 20, "abcdefghijklmnopqrstuvwxyz0123456789"), ""},
      {"astral", longLine(1 << 20, "a\xF0\x9F\x8E\xB2"), ""},
      {"mixed line ends", mixed, mixedSaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty `saved` means that the note must be stored unchanged.
    const std::string saved = c.saved.empty() ? c.note : c.saved;
    makeNotes({c.note, "short"});
    ASSERT_NE(openNotes(), nullptr);
    EXPECT_EQ(shown(), "short");
    press("Command4");
    EXPECT_LE(longestParagraph(), 2 * utilities::NoteBox::kPieceLength);
    EXPECT_TRUE(same(text->note().toStdString(), saved));
    // Saves, pages away and back, and saves again, so a break added by splitting or a character
    // lost on reloading would show in the file.
    press("Command3");
    press("Command5");
    press("Command4");
    press("Command3");
    const std::vector<std::string> after = stored();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(same(after[0], saved));
    EXPECT_EQ(after[1], "short");
    press("Command1");
    ASSERT_FALSE(isOpen("Appunti"));
    std::filesystem::remove(files.notes);
  }
}

TEST_F(NotesWindow, EditingALongLineAsTheUserDoesChangesOnlyWhatWasTyped) {
  std::string model = longLine(1 << 20, "lorem ipsum dolor 1234 ");
  makeNotes({model});
  ASSERT_NE(openNotes(), nullptr);
  // The later steps address paragraphs by number, which works only if the line was split.
  ASSERT_GT(text->document()->blockCount(), 10);

  int at = cursorTo(2, 10);
  key(Qt::Key_X, Qt::NoModifier, "X");
  model.insert(at, "X");

  at = cursorTo(4, -1);  // Enter where a piece ends: a line break of the note's own
  key(Qt::Key_Return, Qt::NoModifier, "\r");
  model.insert(at, "\n");
  // The text after Enter starts in paragraph 5, so cursorTo() counts the new line break from there
  // on.
  lineStartsAt = 5;
  EXPECT_TRUE(same(text->note().toStdString(), model));

  // Delete, Backspace and the arrows at a piece's end act on the next character, as anywhere.
  at = cursorTo(7, -1);
  key(Qt::Key_Delete);
  model.erase(at, 1);
  at = cursorTo(9, 0);
  key(Qt::Key_Backspace);
  model.erase(at - 1, 1);
  at = cursorTo(11, -1);
  // The first Right must pass the next character and not just the break between pieces.
  // Shift+Right then selects the character at at + 1, which Y replaces.
  key(Qt::Key_Right);
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Y, Qt::NoModifier, "Y");
  model.replace(at + 1, 1, "Y");
  EXPECT_TRUE(same(text->note().toStdString(), model));

  // Copy across pieces: the clipboard has the line whole.
  const int to = cursorTo(15, 7);
  // Called second because cursorTo() moves the cursor: it leaves the anchor in paragraph 12, and
  // KeepAnchor below stretches the selection to paragraph 15.
  const int from = cursorTo(12, 5);
  QTextCursor c = text->textCursor();
  c.setPosition(text->document()->findBlockByNumber(15).position() + 7, QTextCursor::KeepAnchor);
  text->setTextCursor(c);
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(same(QApplication::clipboard()->text().toStdString(), model.substr(from, to - from)));

  // Paste a long line, undo it and redo it.
  const std::string pasted = longLine(300000, "0123456789");
  QApplication::clipboard()->setText(QString::fromStdString(pasted));
  // Paragraph 1 lies before the typed line break. The paste can renumber the paragraphs after it,
  // so lineStartsAt must not be relied on below.
  at = cursorTo(1, 5);
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_LE(longestParagraph(), 2 * utilities::NoteBox::kPieceLength);
  const std::string before = model;
  model.insert(at, pasted);
  EXPECT_TRUE(same(text->note().toStdString(), model));
  // One undo has to take back the whole paste, including any splitting it caused.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(same(text->note().toStdString(), before));
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(same(text->note().toStdString(), model));

  press("Command3");
  const std::vector<std::string> after = stored();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(same(after[0], model));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(NotesWindow, ANotesFileThatCannotBeUsedIsReportedAndTheWindowStaysShut) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, "does not exist"},
      {"not a database", [](const std::string& f) { std::ofstream(f) << std::string(1024, 'x'); },
       "is not a database"},
      {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); },
       "is not a file"},
      {"no notes table",
       [](const std::string& f) { createDatabaseFile(f, "", "CREATE TABLE Other (x TEXT)"); },
       "Appunti"},
      {"no text field",
       [](const std::string& f) {
         createDatabaseFile(f, "", "CREATE TABLE Appunti (Titolo TEXT)");
       },
       "has no field Testo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because one case leaves a folder at this path; it also accepts a path that does
    // not exist.
    std::filesystem::remove_all(files.notes);
    msgs.shown.clear();
    c.make(files.notes);
    EXPECT_EQ(open<utilities::Appunti>("Appunti"), nullptr);
    EXPECT_FALSE(isOpen("Appunti"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the opening of the
    // message; the reason may stand anywhere in it.
    EXPECT_EQ(msgs.shown[0].text.rfind("The notes cannot be opened.\n", 0), 0u)
        << msgs.shown[0].text;
    EXPECT_NE(msgs.shown[0].text.find(c.reason), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  }
}

TEST_F(NotesWindow, ANotesFileHeldByAnotherProgramIsReported) {
  makeNotes({"held"});
  // Must stay in scope to the end of the test, since the exclusive hold on the file is what makes
  // the window fail to open.
  auto holder = Database::open(files.notes, "", /*exclusive=*/true);
  EXPECT_EQ(open<utilities::Appunti>("Appunti"), nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("in use by another program"), std::string::npos)
      << msgs.shown[0].text;
}

}  // namespace
}  // namespace kp::test
