/*
 * Shows three grids of formulas, for the steps 6, 7 and 14, each with its own sort combo and
 * button. The base form calls layOutGrids on load and compute on each choice of set size; one
 * formulaRows call yields the rows of all three grids. A sort only reorders the rows already in
 * its grid. The column layout, the combo items and the sort all derive from the same step number,
 * so the three must be changed together.
 */
#include "statistics/structure/windows/formule.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "platform/core/progress.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/form_layout.h"
#include "platform/widgets/window_names.h"

namespace kp {

namespace {

// The block labels of a step, block 1 first.
QStringList blockLabels(int passo) {
  // Block b runs from (b - 1) * passo + 1 to b * passo: with passo 6, block 2 starts at 1 * 6 + 1
  // = 7 and ends at 12, giving "7-12".
  QStringList labels;
  for (int b = 1; b <= blocchiPasso(passo); ++b)
    labels << QString("%1-%2").arg((b - 1) * passo + 1).arg(b * passo);
  return labels;
}

// The b block columns come first, then Skips in column b and Hits in column b + 1. With 3 blocks
// that makes 5 columns: 0 to 2 for the blocks, 3 for Skips and 4 for Hits.
void layOutFormulaGrid(FlexGrid& grid, int passo) {
  const QStringList blocks = blockLabels(passo);
  const int b = int(blocks.size());
  grid.setCols(b + 2);
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  for (int c = 0; c < b + 2; ++c) {
    grid.setColAlignment(c, FlexGrid::AlignCentreTop);
    grid.setFixedAlignment(c, FlexGrid::AlignCentreTop);
    grid.setColWidth(c, c < b ? 650 : 950);
    grid.setTextMatrix(0, c, c < b ? blocks[c] : c == b ? QString("Skips") : QString("Hits"));
  }
}

// The combo's item is the one whose text it shows; text typed over it names none.
int chosenItem(const QComboBox& combo) {
  // findText returns -1 when no item has exactly this text, case included. currentIndex would not
  // do here, because it can still name the earlier item while other text stands in the edit box.
  return combo.findText(combo.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// A combo index is not a grid column: the combo lists Skips and Hits first, the grid has them
// last. With 3 blocks, item 0 (Skips) belongs to column 3 and item 2 (the first block) to column
// 0. Without a column the grid keeps its order.
void sortOn(FlexGrid& grid, const QComboBox& combo, int passo) {
  const std::optional<int> col = formulaSortColumn(chosenItem(combo), blocchiPasso(passo));
  if (!col) return;
  // The sort works on the grid's current column, so this must precede it.
  grid.setCol(*col);
  grid.sortDescending();
}

}  // namespace

Formule::Formule(Drawings& drawings) : SetSizeForm(drawings, windows::Formule, "Formulas", 9450, 6225) {
  using K = ControlKind;
  setControls(std::make_unique<FormControls>(this, std::initializer_list<ControlSpec>{
                  {"Frame1", K::Frame, "Step 6", 120, 120, 9135, 1935},
                  {"Griglia6", K::Grid, "", 120, 360, 6735, 1455, "Frame1"},
                  {"Label12", K::Label, "Sort by column:", 7080, 360, 1695, 255, "Frame1"},
                  {"Colonna6", K::Combo, "", 7080, 720, 1695, 360, "Frame1"},
                  {"Command1", K::Button, "Sort", 7200, 1320, 1455, 375, "Frame1"},
                  {"Frame2", K::Frame, "Step 7", 120, 2160, 9135, 1935},
                  {"Griglia7", K::Grid, "", 120, 360, 6735, 1455, "Frame2"},
                  {"Label10", K::Label, "Sort by column:", 7080, 360, 1695, 255, "Frame2"},
                  {"Colonna7", K::Combo, "", 7080, 720, 1695, 360, "Frame2"},
                  {"Command2", K::Button, "Sort", 7200, 1320, 1455, 375, "Frame2"},
                  {"Frame3", K::Frame, "Step 14", 120, 4200, 6855, 1935},
                  {"Griglia14", K::Grid, "", 120, 360, 4335, 1455, "Frame3"},
                  {"Label11", K::Label, "Sort by column:", 4800, 360, 1695, 255, "Frame3"},
                  {"Colonna14", K::Combo, "", 4800, 720, 1695, 360, "Frame3"},
                  {"Command3", K::Button, "Sort", 4920, 1320, 1455, 375, "Frame3"},
                  {"Label13", K::Label, "Set:", 7920, 4560, 855, 255},
                  {"Gruppo", K::Combo, "", 7320, 4920, 1695, 360},
                  {"Command4", K::Button, "Close", 7560, 5520, 1215, 375},
              }),
              "Command4");
  const FormControls& c = controls();
  for (const char* label : {"Label10", "Label11", "Label12", "Label13"})
    useCaptionColour(c.widget(label));
  // The buttons keep the toolkit's own font.
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
    c.widget(button)->setFont(QApplication::font());
  Griglia6 = c.get<FlexGrid>("Griglia6");
  Griglia7 = c.get<FlexGrid>("Griglia7");
  Griglia14 = c.get<FlexGrid>("Griglia14");
  Colonna6 = c.get<QComboBox>("Colonna6");
  Colonna7 = c.get<QComboBox>("Colonna7");
  Colonna14 = c.get<QComboBox>("Colonna14");
  for (auto [combo, passo] : {std::pair{Colonna6, 6}, {Colonna7, 7}, {Colonna14, 14}}) {
    // The sort combos take typed text; it never becomes an item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Skips and Hits must stay the first two items, ahead of the blocks, in the order
    // formulaSortColumn is given them.
    combo->addItems(QStringList{"Skips", "Hits"} + blockLabels(passo));
  }
  connect(c.get<QPushButton>("Command1"), &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(c.get<QPushButton>("Command2"), &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(c.get<QPushButton>("Command3"), &QPushButton::clicked, this, [this] { Command3_Click(); });
  // Replaces the order of `Gruppo` alone that setControls installed, so it must come after that
  // call.
  setEnterOrder({Colonna6, Colonna7, Colonna14, Gruppo}, c.widget("Command4"));
}

Formule::~Formule() = default;

// Loading also puts each sort combo back to its first item, "Skips"; this sorts nothing, as only
// the Sort buttons do.
void Formule::layOutGrids() {
  layOutFormulaGrid(*Griglia6, 6);
  layOutFormulaGrid(*Griglia7, 7);
  layOutFormulaGrid(*Griglia14, 14);
  for (QComboBox* combo : {Colonna6, Colonna7, Colonna14}) combo->setCurrentIndex(0);
}

// The width blocchi + 2 matches the columns laid out for the same step, and each row must hold at
// least that many cells. The text buffer is reused from row to row, which works because every
// entry is overwritten.
void Formule::writeFormulaGrid(FlexGrid& grid, const FormulaGrid& formulas) {
  std::vector<QString> texts(size_t(formulas.blocchi + 2));
  for (const FormulaRow& r : formulas.rows) {
    for (size_t c = 0; c < texts.size(); ++c) texts[c] = QString::fromStdString(r.cells[c]);
    writeRow(grid, texts);
  }
}

void Formule::compute(int k) {
  const FormulaGrids grids = formulaRows(archive(), k, limiteFrequenza(), progress());
  writeFormulaGrid(*Griglia6, grids.Griglia6);
  writeFormulaGrid(*Griglia7, grids.Griglia7);
  writeFormulaGrid(*Griglia14, grids.Griglia14);
}

// The step passed here must be the one its grid and combo were built with, or the block count
// would point Skips and Hits at the wrong columns.
void Formule::Command1_Click() { sortOn(*Griglia6, *Colonna6, 6); }
void Formule::Command2_Click() { sortOn(*Griglia7, *Colonna7, 7); }
void Formule::Command3_Click() { sortOn(*Griglia14, *Colonna14, 14); }

}  // namespace kp
