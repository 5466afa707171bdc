/*
 * Shows a stakes progression as a grid with one row per bet. The constructor builds the inputs
 * with their starting values, and Form_Load sets up the grid's columns and titles. Command1_Click
 * then hands the typed texts, with the odds and minimum stakes now in memory, to
 * computeProgression, and shows either the notice it returns or its rows. The window does no
 * arithmetic of its own: texts go in, and numbers come back to be formatted.
 */
#include "utilities/windows/progressioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/locale.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "utilities/stakes_progression.h"

namespace kp::utilities {

namespace {

constexpr int kSelectOnFocus = 20;

// Returns the box it was given, so the constructor can wrap the lookup of a control and store the
// result in one step.
QComboBox* editableCombo(QComboBox* box) {
  // Has to come before the constructor's connections: lineEdit() is null for a combo box that is
  // not editable.
  box->setEditable(true);
  // Enter moves on; it never adds the typed text to the list.
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

}  // namespace

Progressioni::Progressioni() : ChildForm("Progressioni", "Stakes progression", 9105, 6105) {
  using K = ControlKind;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"FrameSettings", K::Frame, "Impostazioni", 120, 60, 8745, 1635},
      {"Label1", K::Label, "Minimum win:", 120, 345, 1695, 285, "FrameSettings"},
      {"vincita", K::Edit, "", 1860, 300, 1500, 330, "FrameSettings", kSelectOnFocus},
      {"Label2", K::Label, "Number of bets:", 3660, 345, 1815, 285, "FrameSettings"},
      {"colpi", K::Combo, "", 5520, 300, 975, 330, "FrameSettings"},
      {"Label3", K::Label, "Amount of balls:", 120, 765, 1695, 285, "FrameSettings"},
      {"NumGt", K::Combo, "", 1860, 720, 975, 330, "FrameSettings"},
      {"Label4", K::Label, "Combination bet:", 3660, 765, 1815, 285, "FrameSettings"},
      {"Sorti", K::Combo, "", 5520, 720, 1500, 330, "FrameSettings"},
      {"PuntMin", K::Check, "Stake compatible with minimum bet", 120, 1185, 4395, 300,
       "FrameSettings"},
      {"Command1", K::Button, "Compute", 7200, 1110, 1335, 375, "FrameSettings"},
      {"FrameResults", K::Frame, "Results", 120, 1800, 8745, 3255},
      {"Griglia", K::Grid, "", 120, 270, 8505, 2865, "FrameResults"},
      {"Command2", K::Button, "Close", 7530, 5160, 1335, 375},
  });
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  vincitaMinima = c.get<FocusSelectEdit>("vincita");
  vincitaMinima->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  colpi = editableCombo(c.get<QComboBox>("colpi"));
  for (const std::string& n : progressionBetChoices()) colpi->addItem(QString::fromStdString(n));
  // Sets only the text, not the selected entry; that is enough because Command1_Click reads
  // currentText.
  colpi->setEditText("10");
  NumGt = editableCombo(c.get<QComboBox>("NumGt"));
  // The list offers 1 to MaxProgressionBalls, but the user can type something else, so the text
  // goes unconverted to computeProgression for checking.
  for (int g = 1; g <= MaxProgressionBalls; ++g) NumGt->addItem(QString::number(g));
  NumGt->setEditText("1");
  Sorti = editableCombo(c.get<QComboBox>("Sorti"));
  // The order of this list carries meaning: Command1_Click passes the position of the chosen entry
  // as the kind of bet.
  for (const char* kind : ProgressionKinds) Sorti->addItem(kind);
  PuntMin = c.get<QCheckBox>("PuntMin");
  PuntMin->setChecked(true);
  Command1 = c.get<QPushButton>("Command1");
  Griglia = c.get<FlexGrid>("Griglia");
  // Command1_Click adds six values to each row in the order of these titles, so a change to the
  // titles needs the same change there.
  Griglia->setCols(int(ProgressionColumnTitles.size()));
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);

  // Enter: minimum win, number of bets, amount of balls, kind of bet, then "Compute".
  connect(vincitaMinima, &QLineEdit::returnPressed, this,
          [this] { colpi->setFocus(Qt::OtherFocusReason); });
  // A combo box has no returnPressed signal of its own, so the connection goes to the line edit
  // inside it.
  connect(colpi->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { NumGt->setFocus(Qt::OtherFocusReason); });
  connect(NumGt->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Sorti->setFocus(Qt::OtherFocusReason); });
  // Only moves the focus to "Compute"; a further Enter there presses it.
  connect(Sorti->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Command1->setFocus(Qt::OtherFocusReason); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
}

// Placed where FormControls is a complete type, as deleting controls_ requires.
Progressioni::~Progressioni() = default;

void Progressioni::Form_Load() {
  Sorti->setCurrentIndex(0);
  for (int col = 0; col < Griglia->Cols(); ++col) {
    // The bet number needs less room than the amounts. Six columns take 600 + 5 * 1500 = 8100 of
    // the grid's 8505. Command1_Click repeats the same two widths, so change them together.
    Griglia->setColWidth(col, col == 0 ? 600 : 1500);
    Griglia->setColAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setTextMatrix(0, col, ProgressionColumnTitles[size_t(col)]);
  }
  // Leaves the title row alone until the first "Compute".
  Griglia->setRows(1);
}

void Progressioni::Command1_Click() {
  ProgressionInput in;
  in.vincita = vincitaMinima->text().toStdString();
  in.colpi = colpi->currentText().toStdString();
  in.numGt = NumGt->currentText().toStdString();
  // A kind typed in that is none of the five selects none.
  in.kind = Sorti->findText(Sorti->currentText(), Qt::MatchExactly);
  in.puntMin = PuntMin->isChecked();
  const ::kp::Impostazioni& s = impostazioni();
  const Checked<Progression> result = computeProgression(in, s.Quote, s.PuntateMinime);
  // Returns before the grid is touched, so a refused input leaves the previous results on show.
  if (!result.ok()) {
    messages().show(result.notice().text, result.notice().icon, MsgButtons::Ok);
    return;
  }
  // Refers to data inside result, which therefore has to live until the loop is over.
  const std::vector<ProgressionRow>& rows = result.value().rows;
  // Cuts the grid back to its title row; without this the new rows would be added below those of
  // the previous computation.
  Griglia->setRows(1);
  for (const ProgressionRow& r : rows)
    Griglia->addRow({QString::number(r.num), formatAmount(r.stakePerCombination),
                     formatAmount(r.totalStake), formatAmount(r.grossWin),
                     formatAmount(r.investment), formatAmount(r.netWin)});
  // As designed, or as wide as the longest amount of the column.
  for (int col = 0; col < Griglia->Cols(); ++col) Griglia->fitColWidth(col, col == 0 ? 600 : 1500);
}

void Progressioni::Command2_Click() { closeForm(); }

}  // namespace kp::utilities
