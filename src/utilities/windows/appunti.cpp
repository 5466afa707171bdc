#include "utilities/windows/appunti.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/database.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"

namespace kp::utilities {

namespace {

constexpr const char* kNotesQuery = "SELECT * FROM Appunti";
constexpr const char* kTextField = "Testo";

}  // namespace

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
  Testo = new QPlainTextEdit(this);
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
  Testo->setPlainText(QString::fromStdString((*cursor_)[kTextField].toString()));
}

void Appunti::Command2_Click() {
  Testo->clear();
  nuovo_ = true;
}

void Appunti::Command3_Click() {
  if (!cursor_) return;
  const std::string text = Testo->toPlainText().toStdString();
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
