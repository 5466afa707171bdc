/*
 * Lists the stored drawings newest first, colours chosen numbers among them, and starts entry,
 * edit, delete and print. A change to the store just raises a flag; Form_Activate sees it and
 * refills the grid through Command5_Click and AggiornaGriglia, which lowers the flag again.
 * Highlighting takes two steps: clicks on the number pickers change a state per number, and
 * Command7_Click paints the grid from those states. Edit and delete identify their drawing by
 * reading the date text back from the selected row, so the grid's texts serve as data too.
 */
#include "archive/windows/archivio.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/data/drawings.h"
#include "platform/data/locale.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/number_picker.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"

namespace kp {

namespace {

constexpr int kColumns = 7;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kButtonFace = 0x8000000F;

}  // namespace

// The mask keeps the index within the eight entries whatever is passed: 8 gives entry 0 and 9
// gives entry 1. Entry 0 is the unlit colour the constructor gives the pickers.
QColor Archivio::stateColour(int state) {
  static constexpr uint32_t colours[8] = {0xC0C0C0, 0xFFFF,   0x8080FF, 0x80C0FF,
                                          0xFFFF80, 0x80FF80, 0xFFC0FF, 0xC0C0};
  return vbColor(colours[state & 7]);
}

Archivio::Archivio(Drawings& drawings, std::function<void(const EntryRequest&)> requestEntry,
                   std::function<void()> openPrint)
    : ChildForm("Archivio", "Drawings", 6555, 5925),
      drawings_(drawings),
      requestEntry_(std::move(requestEntry)),
      openPrint_(std::move(openPrint)) {
  using K = ControlKind;
  // Left: the grid with the command buttons under it; right: what is shown and the numbers.
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"FrameDrawings", K::Frame, "Drawings", 60, 60, 4440, 4650},
      {"Griglia", K::Grid, "", 60, 255, 4335, 4320, "FrameDrawings"},
      {"Aggiungi", K::Button, "Insert", 60, 4800, 840, 375},
      {"Command1", K::Button, "Edit", 960, 4800, 840, 375},
      {"Command2", K::Button, "Delete", 1860, 4800, 840, 375},
      {"Command4", K::Button, "Print", 2760, 4800, 840, 375},
      {"Command3", K::Button, "Close", 3660, 4800, 840, 375},
      {"FrameShownDrawings", K::Frame, "Shown drawings", 4560, 60, 1815, 1260},
      {"OpRitardo0", K::Radio, "Last", 90, 255, 900, 285, "FrameShownDrawings"},
      {"Ultime", K::Edit, "100", 1035, 240, 660, 300, "FrameShownDrawings", 4},
      {"OpRitardo1", K::Radio, "Whole archive", 90, 570, 1710, 285, "FrameShownDrawings"},
      {"Command5", K::Button, "Update", 90, 870, 1635, 330, "FrameShownDrawings"},
      {"FrameSelect", K::Frame, "Select", 4560, 1380, 1815, 4035},
      {"Command7", K::Button, "Hilite", 90, 3660, 795, 330, "FrameSelect"},
      {"Command6", K::Button, "Reset", 930, 3660, 795, 330, "FrameSelect"},
  });
  const FormControls& c = *controls_;
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->setCols(kColumns);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  Griglia->setRows(1);
  OpRitardo[0] = c.get<QRadioButton>("OpRitardo0");
  OpRitardo[1] = c.get<QRadioButton>("OpRitardo1");
  OpRitardo[0]->setChecked(true);
  Ultime = c.get<FocusSelectEdit>("Ultime");
  Ultime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setBackColour(c.get<QPushButton>("Command7"), vbColor(kWhite));
  setBackColour(c.get<QPushButton>("Command6"), vbColor(0xC0C0C0));

  // The numbers 1..42 in three columns.
  QWidget* fraSelect = c.widget("FrameSelect");
  for (int n = 1; n <= NumeriTotali; ++n) {
    auto* l = new NumberPicker(n, fraSelect);
    l->setObjectName(QString("Prev%1").arg(n));
    connect(l, &NumberPicker::clicked, this, [this](int v) { Prev_Click(v); });
    styleInput(l);
    // Sunken like an input: a box would be drawn in the text colour.
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setLineWidth(1);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    setBackColour(l, stateColour(0));
    l->setCursor(Qt::PointingHandCursor);
    // Three to a row, left to right: 1 lands at (120, 255), 4 starts the second row at (120, 495),
    // and 42 has r = 13 and col = 2, which gives (1200, 3375). That last row ends at 3600, above
    // the buttons at 3660.
    const int r = (n - 1) / 3, col = (n - 1) % 3;
    place(l, 120 + col * 540, 255 + r * 240, 495, 225);
    // Indexed by the number itself, so entry 0 stays null and loops over the pickers start at 1.
    Prev[n] = l;
  }

  auto onClick = [&](const char* name, void (Archivio::*handler)()) {
    connect(c.get<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  onClick("Command5", &Archivio::Command5_Click);
  onClick("Command7", &Archivio::Command7_Click);
  onClick("Command6", &Archivio::Command6_Click);
  onClick("Aggiungi", &Archivio::Aggiungi_Click);
  onClick("Command1", &Archivio::Command1_Click);
  onClick("Command2", &Archivio::Command2_Click);
  onClick("Command4", &Archivio::Command4_Click);
  onClick("Command3", &Archivio::Command3_Click);
  connect(Ultime, &QLineEdit::returnPressed, this, [this] { Ultime_Enter(); });
  // Whoever changed the drawings, the grid follows at its next activation.
  connect(&drawings_, &Drawings::changed, this, [this] { ArchivioDaAggiornare = 1; });
}

Archivio::~Archivio() = default;

void Archivio::Form_Load() {
  for (int c = 0; c < kColumns; ++c) {
    Griglia->setColAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(c, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(c, c == 0 ? 1300 : 450);
  }
  Griglia->setTextMatrix(0, 0, "Date");
  for (int c = 1; c < kColumns; ++c) Griglia->setTextMatrix(0, c, QString::number(c));
  Griglia->setRows(1);
  // Loading just asks for a fill; Form_Activate carries it out.
  ArchivioDaAggiornare = 1;
}

void Archivio::Form_Activate() {
  if (ArchivioDaAggiornare == 1) Command5_Click();
}

void Archivio::AggiornaGriglia(int16_t maximum) {
  runGuarded("The drawings could not be read.", [&] {
    // Read before the grid is emptied, so a read that throws leaves the old rows on screen.
    const std::vector<StoredRow> rows = drawings_.rowsNewestFirst(maximum);
    Griglia->setRows(1);
    std::vector<QString> texts(kColumns);
    for (const StoredRow& row : rows) {
      texts[0] = shortDate(row.date);
      for (int i = 0; i < 6; ++i) texts[i + 1] = row.numbers[i];
      Griglia->addRow(texts);
    }
    // This has to stay the last step: if anything above throws, a raised flag stays raised and the
    // next activation tries again.
    ArchivioDaAggiornare = 0;
  });
}

// With "Whole archive" chosen the limit is 30000 rows, which fits an int16_t (at most 32767);
// otherwise the number typed in Ultime counts.
void Archivio::Command5_Click() {
  AggiornaGriglia(OpRitardo[0]->isChecked() ? toInt16(leadingNumber(Ultime->text().toStdString()))
                                            : int16_t{30000});
}

// Enter in the box uses its count whichever radio button is checked, and leaves the buttons as
// they are.
void Archivio::Ultime_Enter() { AggiornaGriglia(toInt16(leadingNumber(Ultime->text().toStdString()))); }

void Archivio::Prev_Click(int n) {
  if (n < 1 || n > NumeriTotali) return;
  // Steps through 0 to 7 and round again: from 7, (7 + 1) % 8 gives 0, which is unlit. The grid's
  // cells are not touched here; Command7_Click paints them.
  state_[n] = static_cast<int16_t>((state_[n] + 1) % 8);
  setBackColour(Prev[n], stateColour(state_[n]));
}

void Archivio::Command7_Click() {
  const QColor white = vbColor(kWhite);
  for (int r = 1; r < Griglia->Rows(); ++r) {
    for (int c = 1; c < kColumns; ++c) {
      int n = toInt16(leadingNumber(Griglia->TextMatrix(r, c).toStdString()));
      // The range test has to come before state_[n] is read, because the array ends at index 42
      // and the number comes from a cell's text.
      bool lit = n >= 1 && n <= 42 && state_[n] != 0;
      // Unlit cells are painted white as well, which wipes colours left by an earlier Hilite.
      Griglia->setCellBackColor(r, c, lit ? Prev[n]->palette().color(QPalette::Window) : white);
    }
  }
}

void Archivio::Command6_Click() {
  const QColor face = vbColor(kButtonFace);
  for (int n = 1; n <= 42; ++n) {
    // The state is cleared along with the colour; otherwise the next click would go on from the
    // old state and Hilite would bring the old marks back.
    state_[n] = 0;
    setBackColour(Prev[n], face);
  }
  const QColor white = vbColor(kWhite);
  for (int r = 1; r < Griglia->Rows(); ++r)
    for (int c = 1; c < kColumns; ++c) Griglia->setCellBackColor(r, c, white);
}

int Archivio::selectedDrawingRow() const {
  int r = Griglia->RowSel();
  // Row 0 is the header, so 0 is free to mean that no drawing is selected; Edit and Delete stop on
  // it.
  return r >= 1 && r < Griglia->Rows() ? r : 0;
}

void Archivio::Aggiungi_Click() {
  runGuarded("The entry window could not be opened.", [this] { requestEntry_(EntryRequest{}); });
}

void Archivio::Command1_Click() {
  const int r = selectedDrawingRow();
  if (r == 0) return;
  EntryRequest request;
  request.dateText = Griglia->TextMatrix(r, 0);
  // Edit only a row whose date reads; anything else is a plain entry.
  if (std::optional<QDate> date = readDate(request.dateText)) {
    request.ModoInserimento = ModoModifica;
    request.DataOriginale = *date;
    for (int i = 0; i < 6; ++i) request.numberTexts[i] = Griglia->TextMatrix(r, i + 1);
  } else {
    // A fresh request drops the unreadable date text too, so the callback gets the same request as
    // from Insert.
    request = EntryRequest{};
  }
  runGuarded("The entry window could not be opened.", [&] { requestEntry_(request); });
}

void Archivio::Command2_Click() {
  const int r = selectedDrawingRow();
  if (r == 0) return;
  if (messages().show("Are you sure you want to delete the selected drawing?", MsgIcon::None,
                      MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  // The date text of the row is what names the drawing to delete; if it does not read back as a
  // date, nothing is removed.
  std::optional<QDate> date = readDate(Griglia->TextMatrix(r, 0));
  if (!date) return;
  runGuarded("The drawing could not be deleted.", [&] { drawings_.removeDate(*date); });
  // Runs after a failed delete as well, so the grid is read again from the store either way; a
  // successful fill also lowers the update flag.
  Command5_Click();
}

void Archivio::Command4_Click() {
  runGuarded("The print window could not be opened.", [this] { openPrint_(); });
}

void Archivio::Command3_Click() { closeForm(); }

}  // namespace kp
