/*
 * Runs the window where a drawing is typed in or edited. Form_Load settles the mode, taking the
 * texts for an edit from the archive window's grid. Enter leads from box to box to the Save
 * button, whose handler checks the input, writes through the shared cursor in one transaction, and
 * raises ArchivioDaAggiornare so that the archive refills when it is next activated.
 */
#include "archive/inserimento.h"

#include <QLabel>
#include <QPushButton>

#include "archive/archivio.h"
#include "archive/draws.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/flexgrid.h"
#include "platform/locale.h"

namespace kp {

QDate DataOriginale;

namespace {
void warn(const std::string& text) { messages().show(text, MsgIcon::Exclamation, MsgButtons::Ok); }
}  // namespace

Inserimento::Inserimento() : ChildForm("Inserimento", "Enter a drawing", 3675, 2145) {
  Label1[0] = new QLabel("Date:", this);
  place(Label1[0], 120, 150, 720, 285);
  DataEs = new FocusSelectEdit(10, this);
  DataEs->setObjectName("DataEs");
  place(DataEs, 840, 105, 1560, 330);
  for (int i = 0; i < 6; ++i) {
    Label1[i + 1] = new QLabel(QString::number(i + 1) + QString::fromUtf8("°"), this);
    Label1[i + 1]->setAlignment(Qt::AlignCenter);
    place(Label1[i + 1], 120 + i * 570, 510, 495, 255);
    ES[i] = new FocusSelectEdit(2, this);
    ES[i]->setObjectName(QString("ES%1").arg(i));
    ES[i]->setMaxLength(2);
    ES[i]->setAlignment(Qt::AlignCenter);
    place(ES[i], 120 + i * 570, 765, 495, 330);
    styleInput(ES[i]);
  }
  // Needs all seven labels: the date's label is slot 0, and the loop above created slots 1 to 6.
  for (int i = 0; i < 7; ++i) {
    Label1[i]->setObjectName(QString("Label1%1").arg(i));
    styleInput(Label1[i]);
  }
  styleInput(DataEs);
  Command1 = new QPushButton("Save", this);
  Command1->setObjectName("Command1");
  place(Command1, 480, 1245, 1200, 375);
  Command2 = new QPushButton("Cancel", this);
  Command2->setObjectName("Command2");
  place(Command2, 1890, 1245, 1200, 375);

  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(true);

  connect(DataEs, &QLineEdit::returnPressed, this, [this] { DataEs_Enter(); });
  for (int i = 0; i < 6; ++i)
    connect(ES[i], &QLineEdit::returnPressed, this, [this, i] { ES_Enter(i); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Inserimento::Form_Load() {
  // The plain-entry state is set first, so each early return below leaves a consistent new-drawing
  // form.
  mode_ = ModoNuovo;
  originalDate_ = QDate();
  if (ModoInserimento != ModoModifica) return;
  // Edit only a drawing row that is really selected; anything else is a plain entry.
  QWidget* archive = windowHost().find("Archivio");
  // The grid is found by the object name that the Archivio constructor gives it; with another name
  // there, every edit would open as a plain entry.
  auto* grid = archive ? archive->findChild<FlexGrid*>("Griglia") : nullptr;
  if (!grid) return;
  int r = grid->RowSel();
  if (r < 1 || r >= grid->Rows()) return;
  std::optional<QDate> date = readDate(grid->TextMatrix(r, 0));
  if (!date) return;

  mode_ = ModoModifica;
  // Kept apart from the date box, because the user may change the date: the save must still delete
  // the drawing under its old one.
  originalDate_ = *date;
  DataOriginale = *date;
  setWindowTitle("Edit drawing");
  DataEs->setText(grid->TextMatrix(r, 0));
  // Column 0 of the grid is the date, hence the shift by one: ES[0] takes column 1 and ES[5]
  // column 6.
  for (int i = 0; i < 6; ++i) ES[i]->setText(grid->TextMatrix(r, i + 1));
}

// The reason is not a mouse one, so FocusSelectEdit selects the text and the next click is treated
// as an ordinary one.
void Inserimento::DataEs_Enter() { ES[0]->setFocus(Qt::OtherFocusReason); }

void Inserimento::ES_Enter(int i) {
  if (i < 5)
    ES[i + 1]->setFocus(Qt::OtherFocusReason);
  else
    Command1->setFocus(Qt::OtherFocusReason);
}

// Stops at the first problem, warns, and moves the focus to the box at fault, if there is a single
// one. On false, date and numbers may be partly filled and must not be used.
bool Inserimento::checkInput(QDate& date, int16_t numbers[6]) {
  std::optional<QDate> d = readDate(DataEs->text());
  if (!d) {
    warn("The date is not correct!");
    DataEs->setFocus(Qt::OtherFocusReason);
    return false;
  }
  date = *d;
  for (int i = 0; i < 6; ++i) {
    double v = leadingNumber(ES[i]->text().toStdString());
    // The range is tested on the unrounded value, so 0 and 43 stop here and every number kept can
    // index count below.
    if (v < 1 || v > 42) {
      warn("The drawn number #" + std::to_string(i + 1) + " is wrong!");
      ES[i]->setFocus(Qt::OtherFocusReason);
      return false;
    }
    numbers[i] = toInt16(v);
  }
  int count[43] = {};
  for (int i = 0; i < 6; ++i) ++count[numbers[i]];
  for (int n = 1; n <= 42; ++n) {
    // The lowest repeated number is the one reported: 9, 7, 9, 7, 1, 2 warns about 7 entered 2
    // times. No box gets the focus, as at least two are involved.
    if (count[n] > 1) {
      warn("The number " + std::to_string(n) + " was entered " + std::to_string(count[n]) +
           " times!");
      return false;
    }
  }
  return true;
}

void Inserimento::Command1_Click() {
  QDate date;
  int16_t numbers[6];
  if (!checkInput(date, numbers)) return;
  // runGuarded swallows the exception, so this flag is how the code after it learns whether the
  // commit was reached.
  bool saved = false;
  runGuarded("The drawing could not be saved.", [&] {
    if (!DatabaseEstrazioni) throw DbError(DbError::Kind::Other, "The drawings archive is not open");
    // The delete of the old drawing and the insert of the new one stand or fall together.
    Database::Transaction tx(*DatabaseEstrazioni);
    if (mode_ == ModoModifica)
      DatabaseEstrazioni->Execute(std::string(sql::CancellaData) + DataSql(originalDate_));
    // Replaces the cursor shared with the archive window; code that used it before must open its
    // own query again.
    ApriCursoreEstrazioni(sql::TuttoArchivio);
    Dynaset& cur = *CursoreEstrazioni;
    cur.AddNew();
    cur.setField("Data", date);
    static const char* const names[6] = {"s1", "s2", "s3", "s4", "s5", "s6"};
    // The numbers are stored in the order they were typed, without sorting.
    for (int i = 0; i < 6; ++i) cur.setField(names[i], int64_t{numbers[i]});
    cur.Update();
    tx.commit();
    saved = true;
  });
  // After a failure the window stays open with its texts, so the user can try again.
  if (!saved) return;
  ArchivioDaAggiornare = 1;
  closeForm();
}

void Inserimento::Command2_Click() { closeForm(); }

}  // namespace kp
