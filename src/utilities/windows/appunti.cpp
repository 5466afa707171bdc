#include "utilities/windows/appunti.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/core/messages.h"
#include "platform/data/database.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"

namespace kp::utilities {

namespace {

constexpr const char* kNotesQuery = "SELECT * FROM Appunti";
constexpr const char* kTextField = "Testo";

// Marks a paragraph that continues the line of the paragraph before it.
constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

// The characters the text box breaks paragraphs at (a carriage return before a line feed
// makes one break with it).
bool breaksParagraph(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
         c == QChar(0xFDD1);
}

// Where to end a piece of at most `limit` characters of `line` starting at `from`: after the
// last blank of its final quarter, so that the box's line ends between words, else at the limit
// (never between the two halves of a surrogate pair).
int pieceEnd(const QString& line, int from, int limit) {
  const int end = from + limit;
  if (end >= line.size()) return line.size();
  for (int i = end; i > end - limit / 4 && i > from; --i)
    if (line[i - 1].isSpace()) return i;
  return line[end - 1].isHighSurrogate() && end - 1 > from ? end - 1 : end;
}

bool continuesLine(const QTextBlock& b) { return b.blockFormat().boolProperty(kContinuesLine); }

}  // namespace

NoteBox::NoteBox(QWidget* parent) : QPlainTextEdit(parent) {}

void NoteBox::setNote(const QString& text) {
  QTextDocument* doc = document();
  // Loading is no step the user can undo.
  doc->setUndoRedoEnabled(false);
  clear();
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  insertPieces(cursor, text);
  cursor.endEditBlock();
  doc->setUndoRedoEnabled(true);
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

QString NoteBox::note() const { return textBetween(0, document()->characterCount() - 1); }

QString NoteBox::textBetween(int from, int to) const {
  QString out;
  if (to <= from) return out;
  out.reserve(to - from);
  for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to;
       b = b.next()) {
    const int start = b.position();
    if (start > from && !continuesLine(b)) out += u'\n';
    const int a = std::max(from, start) - start;
    const int z = std::min<int>(to - start, b.text().size());
    if (z > a) out += QStringView(b.text()).mid(a, z - a);
  }
  // Shift+Enter puts a line break inside a paragraph.
  out.replace(QChar::LineSeparator, u'\n');
  return out;
}

void NoteBox::insertPieces(QTextCursor& cursor, const QString& text) {
  QTextBlockFormat hard = cursor.blockFormat();
  hard.clearProperty(kContinuesLine);
  QTextBlockFormat soft = hard;
  soft.setProperty(kContinuesLine, true);
  int at = 0;
  // What the paragraph at the cursor already holds counts towards the first piece.
  int held = cursor.positionInBlock();
  while (at <= text.size()) {
    int lineEnd = at;
    while (lineEnd < text.size() && !breaksParagraph(text[lineEnd])) ++lineEnd;
    const QString line = text.mid(at, lineEnd - at);
    int from = 0;
    while (held + line.size() - from > kPieceLength) {
      const int room = std::max(0, kPieceLength - held);
      const int end = room == 0 ? from : pieceEnd(line, from, room);
      cursor.insertText(line.mid(from, end - from));
      cursor.insertBlock(soft);
      from = end;
      held = 0;
    }
    cursor.insertText(line.mid(from));
    if (lineEnd == text.size()) break;
    const bool crlf = text[lineEnd] == u'\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == u'\n';
    cursor.insertBlock(hard);
    held = 0;
    at = lineEnd + (crlf ? 2 : 1);
  }
}

void NoteBox::keyPressEvent(QKeyEvent* e) {
  // The new paragraph starts a line of its own, whatever the one it is cut from continued.
  if (!isReadOnly() && e->matches(QKeySequence::InsertParagraphSeparator)) {
    QTextCursor cursor = textCursor();
    QTextBlockFormat hard = cursor.blockFormat();
    hard.clearProperty(kContinuesLine);
    cursor.insertBlock(hard);
    setTextCursor(cursor);
    ensureCursorVisible();
    e->accept();
    return;
  }
  // A soft break is no character: the keys that step over or delete one character step over
  // or delete the character beyond it.
  QTextCursor cursor = textCursor();
  const QTextBlock next = cursor.block().next();
  const bool softAfter = cursor.atBlockEnd() && next.isValid() && continuesLine(next);
  const bool softBefore = cursor.atBlockStart() && continuesLine(cursor.block());
  const bool select = e->matches(QKeySequence::SelectNextChar) ||
                      e->matches(QKeySequence::SelectPreviousChar);
  const auto anchor = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
  if (!isReadOnly() && !cursor.hasSelection() &&
      ((softAfter && e->matches(QKeySequence::Delete)) ||
       (softBefore && e->key() == Qt::Key_Backspace && e->modifiers() == Qt::NoModifier))) {
    cursor.beginEditBlock();
    if (softAfter) {
      cursor.deleteChar();
      cursor.deleteChar();
    } else {
      cursor.deletePreviousChar();
      cursor.deletePreviousChar();
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    e->accept();
    return;
  }
  if (softAfter && (e->matches(QKeySequence::MoveToNextChar) ||
                    e->matches(QKeySequence::SelectNextChar))) {
    cursor.movePosition(QTextCursor::NextCharacter, anchor);
    setTextCursor(cursor);
  } else if (softBefore && (e->matches(QKeySequence::MoveToPreviousChar) ||
                            e->matches(QKeySequence::SelectPreviousChar))) {
    cursor.movePosition(QTextCursor::PreviousCharacter, anchor);
    setTextCursor(cursor);
  }
  QPlainTextEdit::keyPressEvent(e);
}

void NoteBox::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  insertPieces(cursor, source->text());
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

QMimeData* NoteBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

Appunti::Appunti(std::string notesPath)
    : ChildForm("Appunti", "Notes", 5415, 4395), notesPath_(std::move(notesPath)) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Command2", K::Button, "New", 120, 120, 1095, 375},
      {"Command3", K::Button, "Save", 1290, 120, 1095, 375},
      {"Command4", K::Button, "<<", 2970, 120, 735, 375},
      {"Command5", K::Button, ">>", 3780, 120, 735, 375},
      {"Command1", K::Button, "Close", 4080, 3480, 1095, 375},
  });
  // The note's text: several lines, so it is no one-line box of the control table.
  Testo = new NoteBox(this);
  Testo->setObjectName("Testo");
  place(Testo, 120, 600, 5055, 2760);
  styleInput(Testo);
  // Tab goes on to the buttons rather than into the note.
  Testo->setTabChangesFocus(true);

  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  auto onClick = [&](const char* name, void (Appunti::*handler)()) {
    connect(c.get<QPushButton>(name), &QPushButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  };
  onClick("Command2", &Appunti::Command2_Click);
  onClick("Command3", &Appunti::Command3_Click);
  onClick("Command4", &Appunti::Command4_Click);
  onClick("Command5", &Appunti::Command5_Click);
  onClick("Command1", &Appunti::Command1_Click);
}

Appunti::~Appunti() = default;

void Appunti::Form_Load() {
  try {
    db_ = Database::open(notesPath_, "", /*exclusive=*/false);
    cursor_ = db_->OpenRecordset(kNotesQuery);
    bool hasText = false;
    for (int i = 0; i < cursor_->fieldCount(); ++i)
      hasText = hasText || QString::fromStdString(cursor_->fieldName(i))
                                   .compare(kTextField, Qt::CaseInsensitive) == 0;
    if (!hasText)
      throw DbError(DbError::Kind::NoTable, "The database file \"" + notesPath_ +
                                                "\" has no field Testo in its table Appunti.");
  } catch (const std::exception& e) {
    cursor_.reset();
    db_.reset();
    messages().show(std::string("The notes cannot be opened.\n") + e.what(), MsgIcon::Exclamation,
                    MsgButtons::Ok);
    closeForm();
    return;
  }
  if (cursor_->RecordCount() == 0) {
    nuovo_ = true;
    return;
  }
  cursor_->MoveLast();
  showCurrent();
  nuovo_ = false;
}

void Appunti::showCurrent() {
  Testo->setNote(QString::fromStdString((*cursor_)[kTextField].toString()));
}

void Appunti::Command2_Click() {
  Testo->clear();
  nuovo_ = true;
}

void Appunti::Command3_Click() {
  if (!cursor_) return;
  const std::string text = Testo->note().toStdString();
  // Past either end there is no note to change: the text is kept as a new one.
  const bool add = nuovo_ || cursor_->Bof() || cursor_->Eof();
  const bool saved = runGuarded("The note could not be saved.", [&] {
    try {
      if (add)
        cursor_->AddNew();
      else
        cursor_->Edit();
      cursor_->setField(kTextField, text);
      cursor_->Update();
    } catch (...) {
      cursor_->CancelUpdate();
      throw;
    }
  });
  if (saved) nuovo_ = false;
}

// Paging past either end leaves the cursor there and the text box as it is.
void Appunti::Command4_Click() {
  if (!cursor_ || cursor_->Bof()) return;
  cursor_->MovePrevious();
  if (!cursor_->Bof()) runGuarded("The note could not be read.", [this] { showCurrent(); });
}

void Appunti::Command5_Click() {
  if (!cursor_ || cursor_->Eof()) return;
  cursor_->MoveNext();
  if (!cursor_->Eof()) runGuarded("The note could not be read.", [this] { showCurrent(); });
}

void Appunti::Command1_Click() { closeForm(); }

}  // namespace kp::utilities
