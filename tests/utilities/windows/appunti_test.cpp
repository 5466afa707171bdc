#include "utilities/windows/appunti.h"

#include <fstream>

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/data/database.h"
#include "utilities_windows.h"

namespace kp::test {
namespace {

class NotesWindow : public UtilitiesWindows {
 protected:
  void makeNotes(const std::vector<std::string>& notes) {
    createDatabaseFile(files.notes, "", "CREATE TABLE Appunti (Testo TEXT)");
    auto db = Database::open(files.notes, "", false);
    for (const std::string& n : notes) db->Execute("INSERT INTO Appunti (Testo) VALUES (?)", {n});
  }
  std::vector<std::string> stored() const {
    auto db = Database::open(files.notes, "", false);
    std::vector<std::string> out;
    for (auto rs = db->OpenRecordset("SELECT * FROM Appunti"); !rs->Eof(); rs->MoveNext())
      out.push_back((*rs)["Testo"].toString());
    return out;
  }
  utilities::Appunti* openNotes() {
    w = open<utilities::Appunti>("Appunti");
    if (w) text = in<QPlainTextEdit>(w, "Testo");
    return w;
  }
  void press(const char* button) { in<QPushButton>(w, button)->click(); }
  QString shown() const { return text->toPlainText(); }

  utilities::Appunti* w = nullptr;
  QPlainTextEdit* text = nullptr;
};

TEST_F(NotesWindow, AnEmptyTableOpensEmptyAndSaveAddsTheFirstNote) {
  makeNotes({});
  ASSERT_NE(openNotes(), nullptr);
  EXPECT_EQ(w->windowTitle(), "Notes");
  EXPECT_TRUE(shown().isEmpty());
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
    std::filesystem::remove_all(files.notes);
    msgs.shown.clear();
    c.make(files.notes);
    EXPECT_EQ(open<utilities::Appunti>("Appunti"), nullptr);
    EXPECT_FALSE(isOpen("Appunti"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text.rfind("The notes cannot be opened.\n", 0), 0u)
        << msgs.shown[0].text;
    EXPECT_NE(msgs.shown[0].text.find(c.reason), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  }
}

TEST_F(NotesWindow, ANotesFileHeldByAnotherProgramIsReported) {
  makeNotes({"held"});
  auto holder = Database::open(files.notes, "", /*exclusive=*/true);
  EXPECT_EQ(open<utilities::Appunti>("Appunti"), nullptr);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("in use by another program"), std::string::npos)
      << msgs.shown[0].text;
}

}  // namespace
}  // namespace kp::test
