/*
 * Shows the sets of numbers found for the chosen size, skip limit and number of results. Form_Load
 * computes the pair tables once into tables_, and each Command1_Click reads the inputs and
 * searches those tables without going back to the archive. If the load fails, the window still
 * opens, and its message is kept in loadFailure_ to be shown again at each valid attempt to
 * compute.
 */
#include "statistics/skips/windows/formazioni.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/messages.h"
#include "platform/core/progress.h"
#include "platform/data/drawings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/units.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "statistics/skips/pairs_database.h"
#include "statistics/skips/skipped_sets.h"
#include "statistics/skips/windows/form_helpers.h"

namespace kp {

namespace {

constexpr uint32_t kDarkRed = 0x000000C0;
constexpr const char* kLoadFailed = "The combinations skipped for doubles cannot be computed.\n";

// The boxes accept typed text, so what they hold need not be a list item; leggiParametriFormazioni
// checks it on Compute. NoInsert keeps Enter from adding typed text to the list, and without a
// completer the text stays as typed.
void fillList(QComboBox* box, const std::vector<std::string>& items) {
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  for (const std::string& item : items) box->addItem(QString::fromStdString(item));
}

// Command1_Click reads currentText(), which for an editable box is its text field, so the text is
// set along with the index.
void showItem(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  box->setEditText(box->itemText(index));
}

}  // namespace

Formazioni::Formazioni(Drawings& drawings, std::string pairsFile, QWidget* parent)
    : ChildForm("Formazioni", "Combinations skipped for doubles", 8595, 4905, parent),
      drawings_(drawings),
      pairsFile_(std::move(pairsFile)),
      tables_(std::make_unique<skips::TabellePartner>()) {
  useDesignAsClientArea(8595, 4905);
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Griglia", K::Grid, "", 240, 240, 5895, 4455},
      {"Frame1", K::Frame, "Parameters", 6360, 240, 2055, 3975},
      {"Label1", K::Caption, "Set", 240, 360, 1455, 255, "Frame1"},
      {"Serie", K::Combo, "", 120, 600, 1815, 360, "Frame1"},
      {"Label2", K::Caption, "Skips", 240, 1200, 1455, 255, "Frame1"},
      {"OpRitardo0", K::Radio, "Maximum", 120, 1440, 1575, 375, "Frame1"},
      {"OpRitardo1", K::Radio, "Equal to", 120, 1800, 1215, 255, "Frame1"},
      {"RitDef", K::Edit, "", 1440, 1730, 495, 360, "Frame1"},
      {"Label3", K::Caption, "Results:", 120, 2355, 855, 255, "Frame1"},
      {"NR", K::Combo, "", 1080, 2280, 855, 360, "Frame1"},
      {"Command1", K::Button, "Compute", 360, 2880, 1335, 375, "Frame1"},
      {"Command2", K::Button, "Close", 360, 3360, 1335, 375, "Frame1"},
  });
  const FormControls& c = *controls_;
  Griglia = c.get<FlexGrid>("Griglia");
  Griglia->setCols(2);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(0);
  for (const char* name : {"Label1", "Label2", "Label3"}) setTextColour(c.widget(name), kDarkRed);
  for (const char* name : {"Label1", "Label2"})
    c.get<QLabel>(name)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Serie = c.get<QComboBox>("Serie");
  // Has to run before the onEnter() call for this box: it makes the box editable, and only then is
  // there a text field for the Enter filter to watch. The same holds for NR.
  fillList(Serie, skips::vociSerie());
  OpRitardo[0] = c.get<QRadioButton>("OpRitardo0");
  OpRitardo[1] = c.get<QRadioButton>("OpRitardo1");
  OpRitardo[0]->setChecked(true);
  RitDef = c.get<FocusSelectEdit>("RitDef");
  NR = c.get<QComboBox>("NR");
  fillList(NR, skips::vociNR());
  Command1 = c.get<QPushButton>("Command1");
  auto* Command2 = c.get<QPushButton>("Command2");
  // Enter on a focused button presses it, as the last Enter of the inputs leads the user there.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(true);

  // Enter moves along the inputs in their order, from the last one to "Compute".
  onEnter(Serie, [this] { OpRitardo[0]->setFocus(Qt::OtherFocusReason); });
  // Enter only moves the focus here and does not check the radio button, so passing through "Equal
  // to" leaves "Maximum" chosen.
  onEnter(OpRitardo[0], [this] { OpRitardo[1]->setFocus(Qt::OtherFocusReason); });
  onEnter(OpRitardo[1], [this] { RitDef->setFocus(Qt::OtherFocusReason); });
  connect(RitDef, &QLineEdit::returnPressed, this, [this] { NR->setFocus(Qt::OtherFocusReason); });
  onEnter(NR, [this] { Command1->setFocus(Qt::OtherFocusReason); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

Formazioni::~Formazioni() = default;

void Formazioni::Form_Load() {
  const char* headers[] = {"Combination", "Skips"};
  const int widths[] = {4800, 750};
  for (int col = 0; col < 2; ++col) {
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setColWidth(col, widths[col]);
    Griglia->setTextMatrix(0, col, headers[col]);
  }
  Griglia->setRows(1);
  // Runs before the inputs get their first values, but a failure does not throw out of the
  // calculation: the message is shown and the lists are still set.
  CalcolaRitardoAmbi();
  showItem(Serie, 0);
  showItem(NR, skips::kNRIniziale);
  progress().setValue(0);
}

// Fills tables_ for later searches. The skips:: qualifier on the call inside is needed, since the
// bare name would find this method instead of the free function.
void Formazioni::CalcolaRitardoAmbi() {
  const std::vector<NumeriEstrazione> archive = numbersOf(drawings_.all());
  skips::DatabasePairsScratch scratch(pairsFile_);
  skips::CaricamentoFormazioni load = skips::CalcolaRitardoAmbi(archive, scratch, progress());
  *tables_ = load.tables;
  // Kept because Command1_Click reports the same failure again while the tables are not ready.
  loadFailure_ = load.message;
  if (!tables_->ready) showLoadFailure();
}

void Formazioni::showLoadFailure() {
  messages().show(kLoadFailed + loadFailure_, MsgIcon::Critical, MsgButtons::Ok);
}

void Formazioni::Command1_Click() {
  const skips::LetturaParametri reading = skips::leggiParametriFormazioni(
      Serie->currentText().toStdString(), NR->currentText().toStdString(),
      OpRitardo[0]->isChecked(), RitDef->text().toStdString());
  if (!reading.params) {
    messages().show(reading.message, MsgIcon::Exclamation, MsgButtons::Ok);
    // The message text is what tells which input was refused, compared by content. A new refusal
    // added to leggiParametriFormazioni would send the focus to RitDef unless it gets its own case
    // here.
    QWidget* wrong = reading.message == skips::kMsgSerieErrata ? static_cast<QWidget*>(Serie)
                     : reading.message == skips::kMsgNRErrato  ? static_cast<QWidget*>(NR)
                                                               : static_cast<QWidget*>(RitDef);
    wrong->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only accepted inputs clear the old rows; after a refusal the previous results stay on show.
  // Clearing before the ready check leaves just the header when the tables are missing.
  Griglia->setRows(1);
  if (!tables_->ready) {
    showLoadFailure();
    return;
  }
  // An empty result is not reported: the grid simply keeps its header row, as when no pair lies
  // within the limit.
  const skips::RicercaFormazioni found = skips::CercaFormazioni(*tables_, *reading.params, progress());
  for (const skips::FormazioneRow& row : skips::righeFormazioni(found))
    Griglia->addRow({QString::fromStdString(row.combination), QString::number(row.skip)});
}

void Formazioni::Command2_Click() { closeForm(); }

}  // namespace kp
