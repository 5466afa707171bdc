/*
 * Runs the archive window: it lists drawings from the shared cursor in a grid, colours chosen
 * numbers in it and opens the windows for entry and printing. Refills go through AggiornaGriglia,
 * whichever control asks for them. The global ArchivioDaAggiornare ties this window to the entry
 * window: a save raises it, and the next activation refills. Highlighting has two stages: clicks
 * on the number labels change state_ and the label's colour, and the grid cells follow when
 * Command7_Click runs.
 */
#include "archive/archivio.h"

#include <exception>

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "archive/draws.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/flexgrid.h"
#include "platform/locale.h"
#include "platform/units.h"

namespace kp {

int16_t ArchivioDaAggiornare = 0;
int16_t ModoInserimento = 0;

// The base handler runs first because it may set a selection of its own; the one made here has to
// come last to hold.
void FocusSelectEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  setSelection(0, count_);
  justFocused_ = e->reason() == Qt::MouseFocusReason;
}

void FocusSelectEdit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  // The click that brought the focus would otherwise drop the selection at once.
  if (justFocused_) setSelection(0, count_);
  // Cleared after the first press, so that later clicks in the box place the caret as usual.
  justFocused_ = false;
}

// The caller is not told about a failure: after the message box, control returns normally. Code
// that must act only on success has to keep a flag of its own, set as the last step of the
// command.
void runGuarded(const char* failure, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    messages().show(std::string(failure) + "\n" + e.what(), MsgIcon::Critical, MsgButtons::Ok);
  }
}

namespace {

constexpr int kColumns = 7;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kButtonFace = 0x8000000F;

// Both roles are set so that one helper serves labels and buttons alike. Command7_Click reads the
// Window role back from a label as the highlight colour. Without the automatic fill a label would
// not paint its background.
void setBackColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

QColor Archivio::stateColour(int state) {
  static constexpr uint32_t colours[8] = {0xC0C0C0, 0xFFFF,   0x8080FF, 0x80C0FF,
                                          0xFFFF80, 0x80FF80, 0xFFC0FF, 0xC0C0};
  // The mask keeps the index inside the eight entries for every int: 8 gives 0, and -1 gives 7.
  return vbColor(colours[state & 7]);
}

Archivio::Archivio() : ChildForm("Archivio", "Drawings", 6555, 5925) {
  // Left: the grid with the command buttons under it; right: what is shown and the numbers.
  auto* fraGrid = new QGroupBox("Drawings", this);
  fraGrid->setObjectName("FrameDrawings");
  styleFrame(fraGrid);
  place(fraGrid, 60, 60, 4440, 4650);
  Griglia = new FlexGrid(fraGrid);
  Griglia->setObjectName("Griglia");
  Griglia->setCols(kColumns);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  Griglia->setRows(1);
  place(Griglia, 60, 255, 4335, 4320);

  Aggiungi = button(this, "Aggiungi", "Insert");
  Command1 = button(this, "Command1", "Edit");
  Command2 = button(this, "Command2", "Delete");
  Command4 = button(this, "Command4", "Print");
  Command3 = button(this, "Command3", "Close");
  QPushButton* row[5] = {Aggiungi, Command1, Command2, Command4, Command3};
  // Steps of 900 with a width of 840 leave gaps of 60. The fifth button starts at 3660 and ends at
  // 4500, level with the right edge of the grid's frame (60 + 4440).
  for (int i = 0; i < 5; ++i) place(row[i], 60 + i * 900, 4800, 840, 375);

  auto* fraShown = new QGroupBox("Shown drawings", this);
  fraShown->setObjectName("FrameShownDrawings");
  styleFrame(fraShown);
  place(fraShown, 4560, 60, 1815, 1260);
  OpRitardo[0] = new QRadioButton("Last", fraShown);
  OpRitardo[0]->setObjectName("OpRitardo0");
  place(OpRitardo[0], 90, 255, 900, 285);
  Ultime = new FocusSelectEdit(4, fraShown);
  Ultime->setObjectName("Ultime");
  Ultime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Ultime->setText("100");
  place(Ultime, 1035, 240, 660, 300);
  OpRitardo[1] = new QRadioButton("Whole archive", fraShown);
  OpRitardo[1]->setObjectName("OpRitardo1");
  place(OpRitardo[1], 90, 570, 1710, 285);
  Command5 = button(fraShown, "Command5", "Update");
  place(Command5, 90, 870, 1635, 330);
  OpRitardo[0]->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(OpRitardo[0]), static_cast<QWidget*>(OpRitardo[1]),
                     static_cast<QWidget*>(Ultime)})
    styleInput(w);

  auto* fraSelect = new QGroupBox("Select", this);
  fraSelect->setObjectName("FrameSelect");
  styleFrame(fraSelect);
  place(fraSelect, 4560, 1380, 1815, 4035);
  for (int n = 1; n <= 42; ++n) {
    auto* l = new QLabel(QString::number(n), fraSelect);
    l->setObjectName(QString("Prev%1").arg(n));
    styleInput(l);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    setBackColour(l, stateColour(0));
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal. The number travels as a property, and eventFilter reads it
    // back to call Prev_Click.
    l->setProperty("number", n);
    l->installEventFilter(this);
    // Three numbers to a row: 42 gives row 13 and column 2, so it sits at 1200, 3375 and ends at
    // 3600, just above the two buttons at 3660.
    int r = (n - 1) / 3, c = (n - 1) % 3;
    place(l, 120 + c * 540, 255 + r * 240, 495, 225);
    Prev[n] = l;
  }
  Command7 = button(fraSelect, "Command7", "Hilite");
  setBackColour(Command7, vbColor(kWhite));
  place(Command7, 90, 3660, 795, 330);
  Command6 = button(fraSelect, "Command6", "Reset");
  setBackColour(Command6, vbColor(0xC0C0C0));
  place(Command6, 930, 3660, 795, 330);

  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Ultime, &QLineEdit::returnPressed, this, [this] { Ultime_Enter(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Aggiungi, &QPushButton::clicked, this, [this] { Aggiungi_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Archivio::Form_Load() {
  for (int c = 0; c < kColumns; ++c) {
    Griglia->setColAlignment(c, 3);
    Griglia->setFixedAlignment(c, 3);
    Griglia->setColWidth(c, c == 0 ? 1300 : 450);
  }
  Griglia->setTextMatrix(0, 0, "Date");
  for (int c = 1; c < kColumns; ++c) Griglia->setTextMatrix(0, c, QString::number(c));
  Griglia->setRows(1);
  // No drawing is read here; the raised flag makes the next Form_Activate fill the grid.
  ArchivioDaAggiornare = 1;
}

void Archivio::Form_Activate() {
  if (ArchivioDaAggiornare == 1) Command5_Click();
}

// The query sorts by ascending date and the cursor is walked backwards from its last row, which
// puts the newest drawing first and lets the limit cut off the oldest. A maximum of 0 leaves just
// the header row.
void Archivio::AggiornaGriglia(int16_t maximum) {
  runGuarded("The drawings could not be read.", [&] {
    ApriCursoreEstrazioni(sql::ArchivioPerData);
    // The old rows go only once the new cursor is open, so a query that fails leaves the previous
    // list on screen.
    Griglia->setRows(1);
    Dynaset& cur = *CursoreEstrazioni;
    cur.MoveLast();
    static const char* const names[6] = {"s1", "s2", "s3", "s4", "s5", "s6"};
    int32_t added = 0;
    std::vector<QString> texts(kColumns);
    while (!cur.Bof() && (maximum < 0 || added < maximum)) {
      texts[0] = shortDate(cur["Data"].toDate());
      for (int i = 0; i < 6; ++i) texts[i + 1] = QString::fromStdString(cur[names[i]].toString());
      Griglia->addRow(texts);
      ++added;
      cur.MovePrevious();
    }
    // Reached only after a complete refill. When reading throws, the flag keeps its value, and if
    // it was 1 the next activation tries again.
    ArchivioDaAggiornare = 0;
  });
}

void Archivio::Command5_Click() {
  AggiornaGriglia(OpRitardo[0]->isChecked() ? toInt16(leadingNumber(Ultime->text().toStdString()))
                                            : int16_t{30000});
}

// Enter in the box goes by the typed count, whichever of the two radio buttons is checked.
void Archivio::Ultime_Enter() { AggiornaGriglia(toInt16(leadingNumber(Ultime->text().toStdString()))); }

// Each click moves the number one state on, and from 7 it returns to 0. The range check matters
// because Prev[0] is null.
void Archivio::Prev_Click(int n) {
  if (n < 1 || n > 42) return;
  state_[n] = static_cast<int16_t>((state_[n] + 1) % 8);
  setBackColour(Prev[n], stateColour(state_[n]));
}

// Every number cell is repainted, the unlit ones in white, so a number that went back to state 0
// loses its earlier highlight. Row 0 (the headings) and column 0 (the dates) are left out.
void Archivio::Command7_Click() {
  const QColor white = vbColor(kWhite);
  for (int r = 1; r < Griglia->Rows(); ++r) {
    for (int c = 1; c < kColumns; ++c) {
      int n = toInt16(leadingNumber(Griglia->TextMatrix(r, c).toStdString()));
      // The range is tested first: the cell's text decides n, and n indexes both state_ and Prev.
      bool lit = n >= 1 && n <= 42 && state_[n] != 0;
      Griglia->setCellBackColor(r, c, lit ? Prev[n]->palette().color(QPalette::Window) : white);
    }
  }
}

void Archivio::Command6_Click() {
  const QColor face = vbColor(kButtonFace);
  for (int n = 1; n <= 42; ++n) {
    state_[n] = 0;
    // This shade does not reach the grid, as Command7_Click takes a label's colour only when its
    // state is not 0.
    setBackColour(Prev[n], face);
  }
  const QColor white = vbColor(kWhite);
  for (int r = 1; r < Griglia->Rows(); ++r)
    for (int c = 1; c < kColumns; ++c) Griglia->setCellBackColor(r, c, white);
}

// Row 0 holds the headings, which is why 0 can stand for no selection. With an empty list Rows()
// is 1 and the result is 0 whatever RowSel() says.
int Archivio::selectedDrawingRow() const {
  int r = Griglia->RowSel();
  return r >= 1 && r < Griglia->Rows() ? r : 0;
}

void Archivio::Aggiungi_Click() {
  // Set before the window opens, because Inserimento::Form_Load reads it to choose its mode.
  ModoInserimento = ModoNuovo;
  runGuarded("The entry window could not be opened.", [] { windowHost().open("Inserimento"); });
}

void Archivio::Command1_Click() {
  if (selectedDrawingRow() == 0) return;
  // Only the mode is handed over; the entry window looks up this grid and its selected row for
  // itself.
  ModoInserimento = ModoModifica;
  runGuarded("The entry window could not be opened.", [] { windowHost().open("Inserimento"); });
}

void Archivio::Command2_Click() {
  int r = selectedDrawingRow();
  if (r == 0) return;
  if (messages().show("Are you sure you want to delete the selected drawing?", MsgIcon::None,
                      MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  // The date is recovered from the cell's text, so readDate must understand what shortDate wrote
  // in AggiornaGriglia. It is the only key of the delete: every row with that date goes.
  std::optional<QDate> date = readDate(Griglia->TextMatrix(r, 0));
  if (!date) return;
  runGuarded("The drawing could not be deleted.", [&] {
    if (!DatabaseEstrazioni) throw DbError(DbError::Kind::Other, "The drawings archive is not open");
    DatabaseEstrazioni->Execute(std::string(sql::CancellaData) + DataSql(*date));
  });
  // Runs after a failed delete as well, since runGuarded returns normally; the grid then shows
  // what the table really holds.
  Command5_Click();
}

void Archivio::Command4_Click() {
  runGuarded("The print window could not be opened.", [] { windowHost().open("FrmStampa"); });
}

void Archivio::Command3_Click() { closeForm(); }

bool Archivio::eventFilter(QObject* watched, QEvent* event) {
  // Quick clicks arrive as a press and a double click: each one counts.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(event);
    QVariant n = watched->property("number");
    if (me->button() == Qt::LeftButton && n.isValid()) {
      Prev_Click(n.toInt());
      // The press ends here and the label does not see it. Other mouse buttons, and widgets
      // without the property, go on to the base class.
      return true;
    }
  }
  return ChildForm::eventFilter(watched, event);
}

}  // namespace kp
