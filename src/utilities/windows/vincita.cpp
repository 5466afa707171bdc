/*
 * Shows what a set of stakes could win, as a grid whose first row and first column hold titles.
 * Form_Load writes the titles, and Command1_Click clears the amounts, passes the typed texts and
 * the current odds to computePotentialWin, and fills in the cells that have a value. Amounts
 * therefore start at row 1 and column 1 of the grid, while the computed table counts from 0.
 * Clearing and filling both end in fitColumns, which keeps the widths in step with the texts.
 */
#include "utilities/windows/vincita.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/core/messages.h"
#include "platform/data/locale.h"
#include "platform/data/settings.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/inputs.h"
#include "platform/widgets/units.h"
#include "utilities/potential_win.h"

namespace kp::utilities {

namespace {

constexpr uint32_t kMenuColour = 0x80000004;
constexpr uint32_t kDarkRed = 0x000000C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kSelectOnFocus = 15;

}  // namespace

// The stake boxes and their labels share left edges 1305 apart, counted from the frame's corner:
// the fifth starts at 120 + 4 * 1305 = 5340 and ends at 6555, inside the frame's width of 6690.
vincita::vincita() : ChildForm("vincita", "Potential win", 9990, 4380) {
  using K = ControlKind;
  const int s = kSelectOnFocus;
  controls_ = std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
      {"Label1", K::Label, "Amount of balls:", 120, 150, 1695, 285},
      {"CbQtNum", K::Combo, "", 120, 480, 1095, 330},
      {"FrameStake", K::Frame, "Stake", 1920, 30, 6690, 1020},
      {"LabelStake0", K::Label, "Single", 120, 285, 1215, 255, "FrameStake"},
      {"LabelStake1", K::Label, "Double", 1425, 285, 1215, 255, "FrameStake"},
      {"LabelStake2", K::Label, "Treble", 2730, 285, 1215, 255, "FrameStake"},
      {"LabelStake3", K::Label, "4-fold", 4035, 285, 1215, 255, "FrameStake"},
      {"LabelStake4", K::Label, "5-fold", 5340, 285, 1215, 255, "FrameStake"},
      {"Posta0", K::Edit, "", 120, 570, 1215, 330, "FrameStake", s},
      {"Posta1", K::Edit, "", 1425, 570, 1215, 330, "FrameStake", s},
      {"Posta2", K::Edit, "", 2730, 570, 1215, 330, "FrameStake", s},
      {"Posta3", K::Edit, "", 4035, 570, 1215, 330, "FrameStake", s},
      {"Posta4", K::Edit, "", 5340, 570, 1215, 330, "FrameStake", s},
      {"Command1", K::Button, "Compute", 8730, 60, 1020, 330},
      {"Command3", K::Button, "Reset", 8730, 420, 1020, 330},
      {"Command2", K::Button, "Close", 8730, 780, 1020, 330},
      {"FramePotentialWin", K::Frame, "Potential win", 60, 1170, 9720, 2700},
      {"Griglia", K::Grid, "", 60, 270, 9600, 2340, "FramePotentialWin"},
  });
  const FormControls& c = *controls_;
  // Enter on a focused button presses it, as the last Enter of the boxes leads the user there.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
  // Makes the form paint its own background; as a child widget it would otherwise not show the
  // Window colour set below.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, vbColor(kMenuColour));
  setPalette(p);
  {
    auto* label = c.get<QLabel>("Label1");
    // Works on a copy of the label's palette, so that its other colours stay as they are.
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, vbColor(kDarkRed));
    label->setPalette(lp);
  }

  CbQtNum = c.get<QComboBox>("CbQtNum");
  CbQtNum->setEditable(true);
  CbQtNum->setInsertPolicy(QComboBox::NoInsert);
  for (int n = 1; n <= MaxBalls; ++n) CbQtNum->addItem(QString::number(n));
  // The index ties each box to its label and its place in the stakes: 0 is the single and 4 the
  // 5-fold. The names built here must match those in the table above.
  for (int i = 0; i < 5; ++i) {
    Posta[i] = c.get<FocusSelectEdit>(("Posta" + std::to_string(i)).c_str());
    Posta[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.get<QLabel>(("LabelStake" + std::to_string(i)).c_str())->setAlignment(Qt::AlignCenter);
  }
  Command1 = c.get<QPushButton>("Command1");
  Griglia = c.get<FlexGrid>("Griglia");
  // One column and one row more than the amounts need, for the titles.
  Griglia->setCols(1 + WinColumns);
  Griglia->setRows(1 + WinRows);
  Griglia->setFixedRows(1);
  Griglia->setFixedCols(1);

  // Enter: each stake to the next, the last to "Compute" (without pressing it).
  for (int i = 0; i < 5; ++i)
    connect(Posta[i], &QLineEdit::returnPressed, this, [this, i] {
      // i is captured by value, so each box keeps its own place: 3 leads to Posta[4], and 4 has no
      // next box and leads to the button.
      if (i < 4)
        Posta[i + 1]->setFocus(Qt::OtherFocusReason);
      else
        Command1->setFocus(Qt::OtherFocusReason);
    });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command3"), &QPushButton::clicked, this,
          [this] { Command3_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
}

// The header only declares FormControls; its full type, needed to delete controls_, is known here.
vincita::~vincita() = default;

void vincita::Form_Load() {
  CbQtNum->setCurrentIndex(0);
  for (int col = 1; col <= WinColumns; ++col) {
    Griglia->setColWidth(col, 1500);
    Griglia->setFixedAlignment(col, FlexGrid::AlignCentreTop);
    Griglia->setColAlignment(col, FlexGrid::AlignRightCentre);
  }
  // Overrides the 1500 the loop has just given the first amounts' column. fitColumns holds the
  // same 1000 and 1500, so the two places must agree.
  Griglia->setColWidth(1, 1000);
  Griglia->setFixedAlignment(0, FlexGrid::AlignLeftCentre);
  for (int col = 1; col <= WinColumns; ++col)
    Griglia->setTextMatrix(0, col, WinColumnTitles[size_t(col - 1)]);
  for (int row = 1; row <= WinRows; ++row)
    Griglia->setTextMatrix(row, 0, WinRowTitles[size_t(row - 1)]);
}

// Empties the amounts but keeps the titles in row 0 and column 0. The background is reset too,
// because Command1_Click colours cells of the last row and blank text alone would leave that
// colour behind.
void vincita::clearGrid() {
  const QColor white = vbColor(kWhite);
  for (int row = 1; row <= WinRows; ++row)
    for (int col = 1; col <= WinColumns; ++col) {
      Griglia->setTextMatrix(row, col, QString());
      Griglia->setCellBackColor(row, col, white);
    }
  // With the texts gone, columns widened for long amounts can return to their designed width.
  fitColumns();
}

// The amounts' columns as designed, or as wide as their longest amount.
void vincita::fitColumns() {
  for (int col = 1; col <= WinColumns; ++col) Griglia->fitColWidth(col, col == 1 ? 1000 : 1500);
}

void vincita::Command1_Click() {
  // Done before the check, so a refused input leaves an empty grid instead of amounts that no
  // longer match the boxes. It also matters for a valid one, as the loop below skips cells without
  // a value and would leave old amounts in them.
  clearGrid();
  WinTexts t;
  t.balls = CbQtNum->currentText().toStdString();
  for (int i = 0; i < 5; ++i) t.stakes[size_t(i)] = Posta[i]->text().toStdString();
  // Only the odds are taken from the settings; the minimum stakes play no part here.
  const Checked<WinTable> result = computePotentialWin(t, impostazioni().Quote);
  if (!result.ok()) {
    messages().show(result.notice().text, result.notice().icon, MsgButtons::Ok);
    return;
  }
  const WinTable& table = result.value();
  for (int row = 1; row <= WinRows; ++row)
    for (int col = 1; col <= WinColumns; ++col) {
      // Grid cell (1, 1) shows table cell [0][0]. An empty optional leaves the cell blank, whereas
      // a value of zero is still written as an amount.
      const std::optional<double>& v = table.cells[size_t(row - 1)][size_t(col - 1)];
      if (!v) continue;
      Griglia->setTextMatrix(row, col, formatAmount(*v));
      // Colours a cell of the last row only if it holds an amount; its blank cells stay white from
      // clearGrid.
      if (row == WinRows) Griglia->setCellBackColor(row, col, vbColor(WinTotalBackColour));
    }
  // Has to follow the loop, since the widths depend on the amounts just written.
  fitColumns();
}

// Empties the stakes and the results but leaves the amount of balls as chosen.
void vincita::Command3_Click() {
  for (FocusSelectEdit* box : Posta) box->clear();
  clearGrid();
}

void vincita::Command2_Click() { closeForm(); }

}  // namespace kp::utilities
